#pragma once
// A barricade of boards that zombies knock down (stand-in: what a zombie reads and writes).
#include "engine/runtime/Behaviour.h"

class MorviZombieStateManager;

class DynamicBarricades : public eng::Behaviour {
 public:
  /// The last board was knocked off; zombies leave the barricade alone while set.
  bool allDequed = false;
  /// The zombie attacking the barricade; set and cleared by zombies.
  eng::Ref<MorviZombieStateManager> Zombie;

  /// One zombie strike: one board comes off.
  void OnDamage() {}
};
