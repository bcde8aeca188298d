#pragma once
// A turret's health (stand-in: the damage entry point the weapons call; the counter-fire and the
// destruction arrive with the turrets).
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

class TurretHealth {
 public:
  int Health = 100;

  void fields(eng::FieldVisitor& v) { v("Health", Health); }
  /// Takes `amt` hit points from `attacker` (may be null) while the turret still has health.
  void onDamage(int amt, eng::SceneObject* attacker);
};
