#pragma once
// Marks a zombie of a wave (stand-in: what the zombie reads and calls; the wave spawner fills it
// and frees the spawn point when the zombie leaves its wave).
#include "engine/runtime/Behaviour.h"

class SpawnHelper : public eng::Behaviour {
 public:
  /// The spawner's target, which the wave zombie chases.
  eng::Ref<eng::SceneObject> Target;

  /// Called by the zombie's death sequence.
  void DetachFromWave() {}
};
