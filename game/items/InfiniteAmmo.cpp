/*
 * Stocks a timed power-up: Initialize adds a pickup to the count, and Consume starts the timer,
 * raises isActive and takes one.
 */
#include "items/InfiniteAmmo.h"

#include "engine/core/Log.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/PowerupStock.h"

void InfiniteAmmo::fields(eng::FieldVisitor& v) {
  v("InfiniteAmmoDuration", InfiniteAmmoDuration);
  v("icon", icon);
  v("isActive", isActive);
  v("powerupCount", powerupCount);
  v("_InfiniteAmmoSlot", _InfiniteAmmoSlot);
}

void InfiniteAmmo::Initialize(float duration) {
  // The latest duration replaces the old one for all units held: after pickups of 10 and 20
  // seconds, each use runs 20.
  InfiniteAmmoDuration = duration;
  PowerupStock::Add(PowerupType::InfiniteAmmo, powerupCount, _InfiniteAmmoSlot, isActive);
  eng::log::info("Picked up InfiniteAmmo");
}

void InfiniteAmmo::Consume() {
  if (powerupCount < 1) return;
  PowerupStock::StartTimer(InfiniteAmmoDuration, icon, PowerupType::InfiniteAmmo);
  isActive = true;
  PowerupStock::Take(powerupCount, _InfiniteAmmoSlot);
}
