#pragma once
// The attributes the upgrade shop sells and the preference-key suffix of each (the key is the
// weapon's name followed by the suffix).
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"

enum class WeaponUpgradesTypes { ShootRange = 0, FireRate = 1, HearRange = 2, Damage = 3, MeleeAttackDistance = 4, AmmoCapacity = 5 };

template <>
struct eng::EnumNames<WeaponUpgradesTypes> {
  static std::vector<std::string_view> names() {
    return {"ShootRange", "FireRate", "HearRange", "Damage", "MeleeAttackDistance", "AmmoCapacity"};
  }
};

/// "_ShootRange", "_fireRate", "_HearRange", "_Damage", "_AttackDistance" or "_AmmoCapacity".
inline std::string_view upgradeKeySuffix(WeaponUpgradesTypes t) {
  switch (t) {
    case WeaponUpgradesTypes::ShootRange: return "_ShootRange";
    case WeaponUpgradesTypes::FireRate: return "_fireRate";
    case WeaponUpgradesTypes::HearRange: return "_HearRange";
    case WeaponUpgradesTypes::Damage: return "_Damage";
    case WeaponUpgradesTypes::MeleeAttackDistance: return "_AttackDistance";
    case WeaponUpgradesTypes::AmmoCapacity: return "_AmmoCapacity";
  }
  return "";
}
