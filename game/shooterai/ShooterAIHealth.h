#pragma once
// A soldier's health (stand-in: the damage entry point the weapons call; hit reactions, companions
// and death arrive with the soldiers).
#include "engine/data/Fields.h"

class ShooterAIHealth {
 public:
  int Health = 100;

  void fields(eng::FieldVisitor& v) { v("Health", Health); }
  /// Takes `amt` hit points.
  void onDamage(int amt);
};
