#pragma once
// A melee weapon's swing timing: the damage range and the timer that lets the next swing start one
// swing clip after the last one began.
#include "engine/data/Fields.h"

class MeleeAttackProperties {
 public:
  int maxDamage = 15;
  int minDamage = 5;
  /// Seconds between swings; each swing replaces it with the length of its clip.
  float attackDelay = 2;
  /// Seconds since the last swing started.
  float attackTimer = 0;
  bool canAttack = false;
  /// The current swing has dealt its damage.
  bool hasAttacked = false;

  void fields(eng::FieldVisitor& v) {
    v("maxDamage", maxDamage);
    v("minDamage", minDamage);
    v("attackDelay", attackDelay);
    v("attackTimer", attackTimer);
    v("canAttack", canAttack);
    v("hasAttacked", hasAttacked);
  }

  /// Ready at once: the first swing needs no wait.
  void Initialize();
  /// Every frame: `inventoryOpen` (the inventory input) and `equipping` (a weapon is being drawn)
  /// hold the swing back; `dt` is the frame's delta in seconds.
  void canWeAttack(bool inventoryOpen, bool equipping, float dt);
  /// A fresh damage roll: greater than minDamage and at most maxDamage (exactly it when equal).
  int RollDamage() const;
};
