#pragma once
// One wave of a wave spawner: the zombie kinds it is made of, how many members it is filled up to,
// and its members (created inactive when the spawner starts, removed as they die).
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "zombies/MorviZombieStateManager.h"

struct Wave {
  /// Members the wave is filled up to; it always has at least one member per template.
  int NoOfZombies = 5;
  /// Templates of the wave's zombie kinds, in the order they are copied.
  std::vector<eng::Ref<MorviZombieStateManager>> _ZombieTypes;
  /// The wave's living members, in activation order.
  std::vector<eng::Ref<eng::SceneObject>> _myZombies;

  void fields(eng::FieldVisitor& v) {
    v("NoOfZombies", NoOfZombies);
    v("_ZombieTypes", _ZombieTypes);
    v("_myZombies", _myZombies);
  }
};
