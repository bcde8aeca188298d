/*
 * Holds the speed boost's values, stock and active flag, leaving slot and timer handling to
 * PowerupStock.
 */
#include "items/SpeedBoost.h"

#include "engine/core/Log.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/PowerupStock.h"

void SpeedBoost::fields(eng::FieldVisitor& v) {
  v("SpeedBoostAmount", SpeedBoostAmount);
  v("SpeedBoostDuration", SpeedBoostDuration);
  v("icon", icon);
  v("isActive", isActive);
  v("powerupCount", powerupCount);
  v("_SpeedBoostSlot", _SpeedBoostSlot);
}

void SpeedBoost::Initialize(float amount, float duration) {
  // Values are replaced, not summed: pickups of 5 and then 8 leave an amount of 8 with a count of
  // 2.
  SpeedBoostAmount = amount;
  SpeedBoostDuration = duration;
  PowerupStock::Add(PowerupType::Speedboost, powerupCount, _SpeedBoostSlot, isActive);
  eng::log::info("Picked up SpeedBoost");
}

void SpeedBoost::Consume() {
  // An empty stock stops here, so the count cannot go negative.
  if (powerupCount < 1) return;
  PowerupStock::StartTimer(SpeedBoostDuration, icon, PowerupType::Speedboost);
  isActive = true;
  PowerupStock::Take(powerupCount, _SpeedBoostSlot);
}
