/*
 * Looks up a saved weapon's live component by name in the level's three lists. The three queries
 * share one linear search and differ only in the list and the name field they hand it.
 */
#include "level/SaveComponentsHelper.h"

#include "engine/data/TypeRegistry.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"
#include "weapons/WeaponThrowable.h"

ENG_COMPONENT(SaveComponentsHelper);

namespace {

template <class T, class Name>
T* firstNamed(const std::vector<eng::Ref<T>>& list, std::string_view name, Name nameOf) {
  // Empty references are skipped, and with duplicate names the earliest entry wins, so list order
  // matters.
  for (const eng::Ref<T>& r : list)
    if (T* w = r.get(); w && nameOf(*w) == name) return w;
  return nullptr;
}

}  // namespace

void SaveComponentsHelper::fields(eng::FieldVisitor& v) {
  v("ShooterWeapons", ShooterWeapons);
  v("MeleeWeapons", MeleeWeapons);
  v("ThrowableItems", ThrowableItems);
}

WeaponShooter* SaveComponentsHelper::ReturnShooterWeapon(std::string_view name) const {
  return firstNamed(ShooterWeapons, name, [](const WeaponShooter& w) -> const std::string& { return w.WeaponName; });
}

WeaponMelee* SaveComponentsHelper::ReturnMeleeWeapon(std::string_view name) const {
  return firstNamed(MeleeWeapons, name, [](const WeaponMelee& w) -> const std::string& { return w.WeaponName; });
}

WeaponThrowable* SaveComponentsHelper::ReturnThrowableWeapon(std::string_view name) const {
  // Throwables are matched on ItemName, where the other two use WeaponName.
  return firstNamed(ThrowableItems, name, [](const WeaponThrowable& w) -> const std::string& { return w.ItemName; });
}
