#pragma once
// One carried weapon in the weapon handler's list: its object, availability, starting ammunition,
// heads-up icon and placement in the hand (saved under the weapon's name).
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "weapons/WeaponType.h"

class WeaponClassification {
 public:
  /// The player may switch to this weapon (copied from the weapon behaviour at wake).
  bool isAvailable = false;
  /// The weapon's root object (a child of the weapon camera).
  eng::Ref<eng::SceneObject> WeaponObject;
  /// Designer label only; the handler reads the kind from the weapon's WeaponProceduralVantor.
  ::WeaponType WeaponType = ::WeaponType::Shooter;
  /// Reserve rounds, magazine size and rounds in the magazine at start (0 means full).
  int Ammo = 100;
  int Capacity = 15;
  int CurrentAmmo = 0;
  /// From the weapon behaviour; also the suffix of the placement keys.
  std::string WeaponName;
  eng::AssetRef<eng::Sprite> UIIcon;
  int Weapon_ID = 0;
  /// The placement in use: local position, Euler angles (degrees) and scale.
  eng::Vec3 WeaponPosition{0};
  eng::Vec3 WeaponRotation{0};
  eng::Vec3 WeaponScale{1};
  /// The placement found in the scene.
  eng::Vec3 originalWeaponPosition{0};
  eng::Vec3 originalWeaponRotation{0};
  eng::Vec3 originalWeaponScale{0};
  bool hasSetPositions = false;

  void fields(eng::FieldVisitor& v);
  /// Once only: captures the scene placement of the weapon.
  void InitializeOriginalValues();
  /// Writes the nine placement keys from the weapon's current local pose.
  void SaveWeaponTransform();
  /// The saved placement when "PosX_" + name exists (missing keys read 0), else the scene one.
  void SetWeaponTransform();
  /// Gives a firearm its reserve, magazine size and magazine count (nothing for melee weapons).
  void SetAmmo();
};
