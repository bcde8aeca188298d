/*
 * Answers which weapon an object is, which one is in hand and whether the player has an entry,
 * reading the ammunition manager for the last two.
 */
#include "items/WeaponIds.h"

#include "engine/scene/SceneObject.h"
#include "weapons/WeaponClassification.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

int WeaponIdOf(const eng::SceneObject* weapon) {
  if (!weapon) return 0;
  const auto* motion = weapon->getComponent<WeaponProceduralVantor>();
  if (!motion) return 0;
  if (motion->weaponType == WeaponType::Shooter)
    if (const auto* shooter = weapon->getComponent<WeaponShooter>()) return shooter->Weapon_ID;
  // The motion's type decides which component is read; a type without its matching component falls
  // through to 0.
  if (motion->weaponType == WeaponType::Melee)
    if (const auto* melee = weapon->getComponent<WeaponMelee>()) return melee->Weapon_ID;
  return 0;
}

int CurrentWeaponId() {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  return WeaponIdOf(ammo ? ammo->_currentWeapon.get() : nullptr);
}

bool IsOwned(const WeaponClassification& entry) {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  // Without an ammunition manager only the entry's own flag counts.
  return entry.isAvailable || (ammo && entry.WeaponObject && ammo->_currentWeapon == entry.WeaponObject.get());
}
