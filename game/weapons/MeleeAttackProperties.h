#pragma once
// A melee weapon's attack timing (data so far; the swing logic arrives with the melee weapons).
#include "engine/data/Fields.h"

class MeleeAttackProperties {
 public:
  int maxDamage = 15;
  int minDamage = 5;
  float attackDelay = 2;
  float attackTimer = 0;
  bool canAttack = false;
  bool hasAttacked = false;

  void fields(eng::FieldVisitor& v) {
    v("maxDamage", maxDamage);
    v("minDamage", minDamage);
    v("attackDelay", attackDelay);
    v("attackTimer", attackTimer);
    v("canAttack", canAttack);
    v("hasAttacked", hasAttacked);
  }
};
