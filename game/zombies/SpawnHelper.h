#pragma once
// Marks a zombie of a wave: the spawner adds it when it brings the zombie out. The zombie chases
// its Target, and its death frees its spawn point and takes it out of its wave.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class WaveSpawner;

class SpawnHelper : public eng::Behaviour {
 public:
  /// Index of the zombie's wave in the spawner's list.
  int _myWave = 0;
  /// The spawn point the zombie came out at.
  eng::Ref<eng::SceneObject> _mySpawnPoint;
  eng::Ref<WaveSpawner> _waveSpawner;
  /// The spawner's target, which the wave zombie chases.
  eng::Ref<eng::SceneObject> Target;

  void fields(eng::FieldVisitor& v) override;
  /// Stores the target, the wave index, the spawn point and the spawner.
  void Initialize(eng::SceneObject* t, int w, eng::SceneObject* p, WaveSpawner* ws);
  /// Called by the zombie's death sequence: frees the spawn point, leaves the wave and lets the
  /// spawner go on. Only the first call counts.
  void DetachFromWave();

 private:
  bool detached_ = false;
};
