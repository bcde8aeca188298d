#pragma once
// Reads the attributes bought in the upgrade shop into the carried weapons when the weapon
// handler prepares its list: a firearm's range, fire rate, noise range, damage and magazine, a
// melee weapon's reach and damage. Keys are the weapon's name plus the attribute's suffix.
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

class WeaponHandler;

class WeaponUpgradesHelper : public eng::Behaviour {
 public:
  eng::Ref<WeaponHandler> _handler;

  void fields(eng::FieldVisitor& v) override;
  /// Applies the stored upgrades to every weapon of the handler on this object.
  void UpgradeWeaponHandler();
};
