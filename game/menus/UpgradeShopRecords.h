#pragma once
// The designer data of the attribute upgrade shop: per weapon its model, its attributes and the
// upgrade levels in order, each level holding one value per attribute and a price.
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "progress/WeaponUpgradeKeys.h"

namespace eng {
class SceneObject;
}

struct UnitAttribute {
  std::string AttributeName;
  WeaponUpgradesTypes weaponUpgradesTypes = WeaponUpgradesTypes::ShootRange;
  float MaxValue = 100;
  float MinValue = 1;
  float CurrentValue = 20;
  void fields(eng::FieldVisitor& v);
};

struct AttributeUpgrade {
  std::string AttributeName;
  /// The attribute's value once this level is bought.
  int UpgradeValue = 0;
  /// Copied from the attribute at the same position when the shop starts.
  WeaponUpgradesTypes weaponUpgradesTypes = WeaponUpgradesTypes::ShootRange;
  void fields(eng::FieldVisitor& v);
};

struct AllAttributesCommonUpgrade {
  std::vector<::AttributeUpgrade> AttributeUpgrade;
  int price = 0;
  bool UpgradeAcquired = false;
  void fields(eng::FieldVisitor& v);
};

struct AttributesDefinition {
  /// Must equal the weapon's name in the levels.
  std::string WeaponName;
  /// The model template; replaced by its clone when the shop starts.
  eng::Ref<eng::SceneObject> WeaponMesh;
  eng::Vec3 WeaponMeshScale{1};
  std::vector<UnitAttribute> AllAttributes;
  std::vector<AllAttributesCommonUpgrade> AttributeUpgrades;
  void fields(eng::FieldVisitor& v);
};
