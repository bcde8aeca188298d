/*
 * Applies saved upgrades to the weapons in the handler's list. Each value is looked up under the
 * weapon's name plus a suffix for the upgrade type, with the present value as the default, so a
 * weapon without saved upgrades stays as it is. Stored values replace the old ones and are not
 * added to them, so running it again with the same data changes nothing more.
 */
#include "weapons/WeaponUpgradesHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/Prefs.h"
#include "progress/WeaponUpgradeKeys.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"

ENG_COMPONENT(WeaponUpgradesHelper);
ENG_OPERATION(WeaponUpgradesHelper, UpgradeWeaponHandler);

namespace {

float stored(const std::string& weapon, WeaponUpgradesTypes type, float current) {
  return eng::prefs().getFloat(weapon + std::string(upgradeKeySuffix(type)), current);
}

// Upgrades are read as floats, and the cast drops the fraction: 24.9 becomes 24.
int storedInt(const std::string& weapon, WeaponUpgradesTypes type, int current) {
  return static_cast<int>(stored(weapon, type, static_cast<float>(current)));
}

}  // namespace

void WeaponUpgradesHelper::fields(eng::FieldVisitor& v) { v("_handler", _handler); }

void WeaponUpgradesHelper::UpgradeWeaponHandler() {
  // The handler must sit on the same object as this helper; otherwise nothing is upgraded.
  _handler.reset(object().getComponent<WeaponHandler>());
  WeaponHandler* handler = _handler.get();
  if (!handler) return;
  for (WeaponClassification& entry : handler->Weapons) {
    eng::SceneObject* weapon = entry.WeaponObject.get();
    if (!weapon) continue;
    // The key uses the name in the handler's entry, not the shooter's own WeaponName.
    const std::string& w = entry.WeaponName;
    if (auto* gun = weapon->getComponent<WeaponShooter>()) {
      Shoot& s = gun->shooterProperties;
      s.ShootRange = stored(w, WeaponUpgradesTypes::ShootRange, s.ShootRange);
      s.fireRate = stored(w, WeaponUpgradesTypes::FireRate, s.fireRate);
      s.HearRange = stored(w, WeaponUpgradesTypes::HearRange, s.HearRange);
      BulletHits& hits = gun->bulletHitProperties;
      // Both ends of the range read the same Damage key. A stored 40 turns a range of 20 to 30
      // into exactly 40; with nothing stored, it stays 20 to 30.
      hits.minDamage = storedInt(w, WeaponUpgradesTypes::Damage, hits.minDamage);
      hits.maxDamage = storedInt(w, WeaponUpgradesTypes::Damage, hits.maxDamage);
      // Capacity lives in the handler's entry; the rounds now in the magazine are not changed.
      entry.Capacity = storedInt(w, WeaponUpgradesTypes::AmmoCapacity, entry.Capacity);
      eng::log::info("UpgradeShooterWeapon");
    } else if (auto* melee = weapon->getComponent<WeaponMelee>()) {
      MeleeAttackFOVProperties& reach = melee->_MeleeAttackRange;
      reach.AttackDistance = stored(w, WeaponUpgradesTypes::MeleeAttackDistance, reach.AttackDistance);
      MeleeAttackProperties& a = melee->_MeleeAttack;
      a.maxDamage = storedInt(w, WeaponUpgradesTypes::Damage, a.maxDamage);
      a.minDamage = storedInt(w, WeaponUpgradesTypes::Damage, a.minDamage);
    }
  }
}
