/*
 * Stocks a timed power-up: Initialize adds a pickup and adopts its duration, and Consume starts
 * the timer, raises isActive and takes one unit.
 */
#include "items/Invincibility.h"

#include "engine/core/Log.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/PowerupStock.h"

void Invincibility::fields(eng::FieldVisitor& v) {
  v("InvincibilityDuration", InvincibilityDuration);
  v("icon", icon);
  v("isActive", isActive);
  v("powerupCount", powerupCount);
  v("_InvincibilitySlot", _InvincibilitySlot);
}

void Invincibility::Initialize(float duration) {
  InvincibilityDuration = duration;
  PowerupStock::Add(PowerupType::Invincibility, powerupCount, _InvincibilitySlot, isActive);
  eng::log::info("Picked up Invincibility");
}

void Invincibility::Consume() {
  // With none held the call ends here, before a timer could start without a unit to pay for it.
  if (powerupCount < 1) return;
  PowerupStock::StartTimer(InvincibilityDuration, icon, PowerupType::Invincibility);
  isActive = true;
  PowerupStock::Take(powerupCount, _InvincibilitySlot);
}
