#pragma once
// A stationary turret (stand-in: the health the weapons reach through it).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "shooterai/TurretHealth.h"

class Turret : public eng::Behaviour {
 public:
  TurretHealth _turretHealth;

  void fields(eng::FieldVisitor& v) override { v("_turretHealth", _turretHealth); }
};
