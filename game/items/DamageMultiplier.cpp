/*
 * Holds the factor, the duration and the stock of one power-up: Initialize takes in a pickup and
 * Consume spends one, with PowerupStock called for the stock and the timer.
 */
#include "items/DamageMultiplier.h"

#include "engine/core/Log.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/PowerupStock.h"

void DamageMultiplier::fields(eng::FieldVisitor& v) {
  v("DamageMultiplierAmount", DamageMultiplierAmount);
  v("DamageMultiplierDuration", DamageMultiplierDuration);
  v("icon", icon);
  v("isActive", isActive);
  v("powerupCount", powerupCount);
  v("_DamageMultiplierSlot", _DamageMultiplierSlot);
}

// The amount is the damage factor, not a number of items. Both values replace the old ones, so
// units already in stock take them on too.
void DamageMultiplier::Initialize(int amount, float duration) {
  DamageMultiplierAmount = amount;
  DamageMultiplierDuration = duration;
  PowerupStock::Add(PowerupType::DamageMultiplier, powerupCount, _DamageMultiplierSlot, isActive);
  eng::log::info("Picked up DamageMultiplier");
}

void DamageMultiplier::Consume() {
  // With an empty stock no timer starts and isActive stays as it was.
  if (powerupCount < 1) return;
  PowerupStock::StartTimer(DamageMultiplierDuration, icon, PowerupType::DamageMultiplier);
  isActive = true;
  PowerupStock::Take(powerupCount, _DamageMultiplierSlot);
}
