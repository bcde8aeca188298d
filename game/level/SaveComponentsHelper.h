#pragma once
// Every weapon of the level that a saved slot may name, so a restored slot finds its firearms,
// blades and throwables again by name.
#include <string_view>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

class WeaponShooter;
class WeaponMelee;
class WeaponThrowable;

class SaveComponentsHelper : public eng::Behaviour {
 public:
  std::vector<eng::Ref<WeaponShooter>> ShooterWeapons;
  std::vector<eng::Ref<WeaponMelee>> MeleeWeapons;
  std::vector<eng::Ref<WeaponThrowable>> ThrowableItems;

  void fields(eng::FieldVisitor& v) override;
  /// The first listed weapon of that name, or nullptr.
  WeaponShooter* ReturnShooterWeapon(std::string_view name) const;
  WeaponMelee* ReturnMeleeWeapon(std::string_view name) const;
  /// The first listed throwable whose ItemName is `name`, or nullptr.
  WeaponThrowable* ReturnThrowableWeapon(std::string_view name) const;
};
