#pragma once
// A prop that breaks apart when its health runs out (stand-in: the damage entry point the weapons
// call; the pieces, effects and drops arrive with the props).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class DestructibleProps : public eng::Behaviour {
 public:
  int Health = 100;

  void fields(eng::FieldVisitor& v) override { v("Health", Health); }
  /// Takes `amount` hit points.
  void OnDamage(int amount);
};
