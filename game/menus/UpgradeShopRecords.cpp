/*
 * Lists the members of the shop's nested records for the field visitor: a weapon holds its
 * attributes and its upgrade levels, and a level holds its values per attribute. The quoted names
 * are what the visitor sees, so renaming a member need not change them.
 */
#include "menus/UpgradeShopRecords.h"

#include "engine/scene/SceneObject.h"

void UnitAttribute::fields(eng::FieldVisitor& v) {
  v("AttributeName", AttributeName);
  v("weaponUpgradesTypes", weaponUpgradesTypes);
  v("MaxValue", MaxValue);
  v("MinValue", MinValue);
  v("CurrentValue", CurrentValue);
}

void AttributeUpgrade::fields(eng::FieldVisitor& v) {
  v("AttributeName", AttributeName);
  v("UpgradeValue", UpgradeValue);
  v("weaponUpgradesTypes", weaponUpgradesTypes);
}

void AllAttributesCommonUpgrade::fields(eng::FieldVisitor& v) {
  v("AttributeUpgrade", AttributeUpgrade);
  v("price", price);
  v("UpgradeAcquired", UpgradeAcquired);
}

void AttributesDefinition::fields(eng::FieldVisitor& v) {
  v("WeaponName", WeaponName);
  v("WeaponMesh", WeaponMesh);
  v("WeaponMeshScale", WeaponMeshScale);
  v("AllAttributes", AllAttributes);
  v("AttributeUpgrades", AttributeUpgrades);
}
