#pragma once
// A soldier's attack slots (stand-in: the zombie slot a zombie's strike fills).
#include "engine/scene/Ref.h"

class MorviZombieStateManager;

class ShooterAIAttackBehaviour {
 public:
  /// The zombie the soldier turns on.
  eng::Ref<MorviZombieStateManager> Zombie;
};
