#pragma once
// A weapon lying in the level. Walking into it hands its weapon (an object that waits hidden under
// the player's weapon camera) to the weapon handler, or adds ammunition when the player already
// carries it; it may switch to the weapon, shows "Picked ...", plays its sound and goes away.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Listed.h"
#include "engine/ui/Sprite.h"

class WeaponHandler;
class WeaponClassification;

class Weapon_Pickup : public eng::Behaviour, public eng::Listed<Weapon_Pickup> {
 public:
  eng::AssetRef<eng::AudioClip> pickupSound;
  /// The weapon's root object under the player's weapon camera.
  eng::Ref<eng::SceneObject> WeaponObject;
  /// Scene path of the weapon object, looked up when the pickup wakes without WeaponObject: a
  /// pickup made from a template (a zombie's drop) cannot refer to the player's objects.
  std::string WeaponObjectPath;
  /// Reserve rounds given with a firearm.
  int Ammo = 100;
  /// Magazine size given to a new firearm.
  int Capacity = 20;
  bool equipOnPickup = false;
  eng::AssetRef<eng::Sprite> UIIcon;
  eng::Ref<eng::SceneObject> PickupTextPrefab;
  eng::EventList OnPickup;
  eng::Ref<eng::SceneObject> PickupMessagesContainer;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onTriggerStay(eng::Collider& other) override;

  /// Adds the weapon or its ammunition to `handler`; false (and a log line) without a weapon object.
  bool AddItemtoWeaponHandler(WeaponHandler& handler);
  void AddShooterWeaponToHandler(WeaponHandler& handler);
  void AddMeleeWeaponToHandler(WeaponHandler& handler);
  /// Switches from the weapon in hand to the picked one.
  void EquipGun(WeaponHandler& handler);
  /// Adds Ammo rounds to the firearm's reserve (and to the HUD when it is in hand).
  void AddAmmo();
  void ShowPickupMessage();

 private:
  eng::SceneObject* findWeapon(std::string_view path) const;
  /// The handler's entry holding a weapon named `name` that the player may use, else nullptr.
  static WeaponClassification* carried(WeaponHandler& handler, const std::string& name);
  /// Gives the handler an entry for the weapon: the listed but unowned one, else a new one.
  WeaponClassification& addEntry(WeaponHandler& handler, const std::string& name, bool melee);
  /// After a new weapon: its inventory slot, then the first equip or the optional switch.
  void finishNewWeapon(WeaponHandler& handler, int id, const std::string& name);
};
