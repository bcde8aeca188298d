/*
 * Calls beginEquipMotion on construction and endEquipMotion on destruction, if the manager is
 * there.
 */
#include "weapons/EquipMotionHold.h"

#include "weapons/gc_AmmoManager.h"

EquipMotionHold::EquipMotionHold() : ammo_(gc_AmmoManager::Instance) {
  if (ammo_) ammo_->beginEquipMotion();
}

EquipMotionHold::~EquipMotionHold() {
  if (ammo_) ammo_->endEquipMotion();
}
