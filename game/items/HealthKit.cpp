/*
 * Keeps the stock of one power-up whose effect is instant: Initialize stores a pickup through
 * PowerupStock, and Consume hands healthAmount to the player controller before it takes one from
 * the count.
 */
#include "items/HealthKit.h"

#include "engine/core/Log.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/PowerupStock.h"
#include "player/VantorFPSController.h"

void HealthKit::fields(eng::FieldVisitor& v) {
  v("healthAmount", healthAmount);
  v("icon", icon);
  v("powerupCount", powerupCount);
  v("_healthkitSlot", _healthkitSlot);
}

void HealthKit::Initialize(int amount) {
  healthAmount = amount;
  // False stands where the timed kinds pass isActive, as no effect is left running.
  PowerupStock::Add(PowerupType::Healthkit, powerupCount, _healthkitSlot, false);
  eng::log::info("Picked up HealthKit");
}

void HealthKit::Consume() {
  if (powerupCount < 1) return;
  if (VantorFPSController* player = VantorFPSController::Instance.get()) player->HealthkitPickup(healthAmount);
  PowerupStock::Take(powerupCount, _healthkitSlot);
  eng::log::infof("Consumed Healthkit and added : {} health points", healthAmount);
}
