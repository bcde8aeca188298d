#pragma once
// The weapon shop's records: one entry per weapon, with its models and each model's skins.
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

/// One model of a weapon.
struct PriceofEachGunModel {
  /// The model's button: its name builds the ownership key, its tag must read "pistol" + model
  /// index, and its child at position 1 is the model's lock.
  eng::Ref<eng::Transform> WeaponObject;
  /// Price in coins (0 once bought in this visit).
  int GunPrice = 0;
  void fields(eng::FieldVisitor& v);
};

/// The skins of one model, by skin index.
struct Weaponsobjectssprites {
  std::vector<eng::AssetRef<eng::Material>> GunMaterial;
  std::vector<int> Textureprice;
  /// The lock over each skin's button: its name builds the ownership key and its tag must read
  /// "texture" + skin index.
  std::vector<eng::Ref<eng::SceneObject>> Lock;
  void fields(eng::FieldVisitor& v);
};

/// One weapon of the shop; its position in the shop's list is its shop index.
struct WeaponClassificationss {
  /// The weapon's button in the list: tagged "Weapon" + shop index, its lock at child 1.
  eng::Ref<eng::SceneObject> Weapon;
  bool isAvailable = false;
  int WeaponPrice = 0;
  /// The buy cover over the weapon's panel; its WeaponHelperScript names the weapon id.
  eng::Ref<eng::SceneObject> GunLock;
  std::string WeaponName;
  int WeaponCount = 0;
  eng::Ref<eng::SceneObject> WeaponPannel;
  /// The model panels.
  std::vector<eng::Ref<eng::SceneObject>> TexturesPannel;
  std::vector<PriceofEachGunModel> WeaponObject;
  /// The skins of each model, in the order of the models.
  std::vector<Weaponsobjectssprites> WeaponsObjectSprites;
  void fields(eng::FieldVisitor& v);
};
