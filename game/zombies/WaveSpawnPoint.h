#pragma once
// A place where wave zombies come out, and how many living ones it may hold at once.
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class SceneObject;
}

struct WaveSpawnPoint {
  eng::Ref<eng::SceneObject> SpawnPoint;
  int maxAllowed = 2;
  /// Living wave zombies placed here now.
  int currentlySpawned = 0;

  void fields(eng::FieldVisitor& v) {
    v("SpawnPoint", SpawnPoint);
    v("maxAllowed", maxAllowed);
    v("currentlySpawned", currentlySpawned);
  }
};
