#include "weapons/MeleeAttackProperties.h"

#include "engine/core/Random.h"

void MeleeAttackProperties::Initialize() {
  canAttack = true;
  attackTimer = attackDelay;
}

void MeleeAttackProperties::canWeAttack(bool inventoryOpen, bool equipping, float dt) {
  if (inventoryOpen) {
    canAttack = false;
  } else if (attackTimer >= attackDelay) {
    hasAttacked = false;
    canAttack = true;
  } else {
    attackTimer += dt;
    canAttack = false;
  }
  if (equipping) canAttack = false;
}

// The random rule for integers a > b draws from (b, a], and a = b gives a.
int MeleeAttackProperties::RollDamage() const { return eng::rng().range(maxDamage, minDamage); }
