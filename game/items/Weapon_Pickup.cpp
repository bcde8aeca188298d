/*
 * Turns contact with a player into a weapon or ammunition in that player's WeaponHandler. The
 * handler's list is searched first: a weapon already owned gains ammunition if it is a gun, while
 * a new one is marked available, listed, given its starting values and an inventory slot. Both
 * paths may end in an equip routine on the handler. WeaponObject is the weapon itself, not a copy,
 * so changes to its components act on the weapon the player will hold.
 */
#include "items/Weapon_Pickup.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "items/Inventory.h"
#include "items/PickupMessage.h"
#include "items/WeaponIds.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(Weapon_Pickup);

namespace {
constexpr std::string_view kNoWeapon = "Please assign the weapon object";
}  // namespace

void Weapon_Pickup::fields(eng::FieldVisitor& v) {
  v("pickupSound", pickupSound);
  v("WeaponObject", WeaponObject);
  v("WeaponObjectPath", WeaponObjectPath);
  v("Ammo", Ammo);
  v("Capacity", Capacity);
  v("equipOnPickup", equipOnPickup);
  v("UIIcon", UIIcon);
  v("PickupTextPrefab", PickupTextPrefab);
  v("OnPickup", OnPickup);
  v("PickupMessagesContainer", PickupMessagesContainer);
}

void Weapon_Pickup::onWake() {
  if (eng::SceneObject* container = scene().find(PickupMessage::kContainerName)) PickupMessagesContainer.reset(container);
  // The path is used only when no object was set directly.
  if (!WeaponObject && !WeaponObjectPath.empty()) WeaponObject.reset(findWeapon(WeaponObjectPath));
}

eng::SceneObject* Weapon_Pickup::findWeapon(std::string_view path) const {
  // The weapons under the camera are switched off while not in hand: the root is found among the
  // active objects, the rest of the path below it whatever its state.
  const auto slash = path.find('/');
  // For "Player/Camera/Rifle" the search finds "Player" and then follows "Camera/Rifle" below it.
  // Without a slash the whole path is the root's name, and the root itself is returned.
  eng::SceneObject* root = scene().find(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  eng::Transform* t = root->transform().find(path.substr(slash + 1));
  return t ? &t->object() : nullptr;
}

// Runs for as long as the player stays inside, so a pickup refused during a reload or an equip
// motion goes through once that ends, without the player having to step out and back in.
void Weapon_Pickup::onTriggerStay(eng::Collider& other) {
  if (!object().activeInHierarchy()) return;
  if (const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get(); ammo && (ammo->isReloading || ammo->isEquipping))
    return;
  if (!other.object().compareTag("Player")) return;
  WeaponHandler* handler = other.object().getComponent<WeaponHandler>();
  if (!handler) {
    eng::log::warnOnce("Weapon_Pickup: the player's collider has no WeaponHandler, nothing is picked up");
    return;
  }
  // A refusal leaves the pickup active, with no message, sound or event.
  if (!AddItemtoWeaponHandler(*handler)) return;
  ShowPickupMessage();
  eng::AudioSource::playClipAtPoint(pickupSound, transform().position());
  OnPickup.invoke();
  object().setActive(false);
}

bool Weapon_Pickup::AddItemtoWeaponHandler(WeaponHandler& handler) {
  // The motion component decides between gun and melee handling, so an object without one cannot
  // be added.
  const auto* motion = WeaponObject ? WeaponObject->getComponent<WeaponProceduralVantor>() : nullptr;
  if (!motion) {
    eng::log::info(kNoWeapon);
    return false;
  }
  if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.get(); dialogues && dialogues->enableDialogues)
    dialogues->PlayPickupsDialogue();
  if (motion->weaponType == WeaponType::Shooter)
    AddShooterWeaponToHandler(handler);
  else
    AddMeleeWeaponToHandler(handler);
  return true;
}

// Matches by name among owned entries only; a listed but unowned weapon counts as not carried. If
// several match, the last one is returned.
WeaponClassification* Weapon_Pickup::carried(WeaponHandler& handler, const std::string& name) {
  WeaponClassification* found = nullptr;
  for (WeaponClassification& entry : handler.Weapons)
    if (entry.WeaponName == name && IsOwned(entry)) found = &entry;
  return found;
}

WeaponClassification& Weapon_Pickup::addEntry(WeaponHandler& handler, const std::string& name, bool melee) {
  // The level lists every weapon the player could own; one not owned is handed over, not doubled.
  auto listed = std::find_if(handler.Weapons.begin(), handler.Weapons.end(), [&](const WeaponClassification& e) {
    // Either the object or the name is enough for a match. Empty names are left out, as otherwise
    // two unnamed weapons would be taken for the same one.
    return e.WeaponObject == WeaponObject.get() || (!name.empty() && e.WeaponName == name);
  });
  if (listed == handler.Weapons.end()) {
    WeaponClassification entry;
    entry.WeaponObject = WeaponObject;
    if (melee) entry.WeaponType = WeaponType::Melee;
    handler.Weapons.push_back(std::move(entry));
    // Adding to the list can move its storage, so the iterator is taken again afterwards.
    listed = std::prev(handler.Weapons.end());
  }
  // Ownership is set before the handler is told, so OnWeaponAdded already sees the entry as
  // available.
  listed->isAvailable = true;
  WeaponClassification& entry = *listed;
  handler.OnWeaponAdded();
  return entry;
}

void Weapon_Pickup::AddShooterWeaponToHandler(WeaponHandler& handler) {
  auto* gun = WeaponObject->getComponent<WeaponShooter>();
  if (!gun) {
    eng::log::warnf("Weapon_Pickup: \"{}\" has no WeaponShooter", WeaponObject->transform().path());
    return;
  }
  // An owned gun keeps its capacity and loaded rounds and only gains reserve ammunition. It is
  // equipped only if it is not already in hand.
  if (carried(handler, gun->WeaponName)) {
    const int picked = gun->Weapon_ID;
    const int current = CurrentWeaponId();
    AddAmmo();
    if (picked != current && equipOnPickup) EquipGun(handler);
    return;
  }
  gun->isAvailable = true;
  addEntry(handler, gun->WeaponName, false);
  gun->shooterProperties.ammoCapacity = Capacity;
  // Clearing the totals first makes AddAmmo set the reserve rather than add to an old one: with
  // Ammo at 60 the gun starts with 60 in reserve and none loaded.
  gun->shooterProperties.totalAmmo = 0;
  gun->shooterProperties.currentAmmo = 0;
  AddAmmo();
  for (WeaponClassification& entry : handler.Weapons) {
    if (entry.WeaponName != gun->WeaponName) continue;
    if (!UIIcon.empty()) entry.UIIcon = UIIcon;
    entry.Capacity = Capacity;
    // The list entry gets the same numbers as the gun, so the two agree from the start.
    entry.Ammo = Ammo;
    entry.CurrentAmmo = 0;
    entry.SetAmmo();
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get(); ammo && ammo->currentWeaponImage)
      ammo->currentWeaponImage->sprite = entry.UIIcon;
  }
  finishNewWeapon(handler, gun->Weapon_ID, gun->WeaponName);
}

void Weapon_Pickup::AddMeleeWeaponToHandler(WeaponHandler& handler) {
  auto* blade = WeaponObject->getComponent<WeaponMelee>();
  if (!blade) {
    eng::log::warnf("Weapon_Pickup: \"{}\" has no WeaponMelee", WeaponObject->transform().path());
    return;
  }
  // A blade has no ammunition to add, so picking up an owned one can only lead to equipping it.
  if (carried(handler, blade->WeaponName)) {
    if (equipOnPickup && blade->Weapon_ID != CurrentWeaponId()) EquipGun(handler);
    return;
  }
  blade->isAvailable = true;
  addEntry(handler, blade->WeaponName, true);
  for (WeaponClassification& entry : handler.Weapons) {
    if (entry.WeaponName != blade->WeaponName) continue;
    if (!UIIcon.empty()) entry.UIIcon = UIIcon;
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get(); ammo && ammo->currentWeaponImage)
      ammo->currentWeaponImage->sprite = entry.UIIcon;
  }
  finishNewWeapon(handler, blade->Weapon_ID, blade->WeaponName);
}

void Weapon_Pickup::finishNewWeapon(WeaponHandler& handler, int id, const std::string& name) {
  if (Inventory* inventory = Inventory::Instance.get()) inventory->AddInventorySlot_Weapons(id, UIIcon, name);
  // Counted after the new entry became available, so a result of 1 means this weapon is the only
  // one owned. That case raises it whatever equipOnPickup says; with two or more, the flag
  // decides.
  const auto usable = std::count_if(handler.Weapons.begin(), handler.Weapons.end(), IsOwned);
  if (usable == 1) {
    // The first weapon the player gets: the handler's first-equip raises entry 0, so a weapon
    // further down a list of unowned ones is raised directly.
    if (id == 0)
      handler.startRoutine(handler.FirstEquipRoutine(), "FirstEquipRoutine");
    else
      handler.EquipCurrentWeapon(id);
    return;
  }
  if (equipOnPickup) EquipGun(handler);
}

// The switch goes from the weapon in hand to this one, by id; the first id is 0 when nothing is in
// hand.
void Weapon_Pickup::EquipGun(WeaponHandler& handler) {
  const int from = CurrentWeaponId();
  const int to = WeaponIdOf(WeaponObject.get());
  handler.startRoutine(handler.EquipWeaponCoroutine(from, to), "EquipWeaponCoroutine");
}

void Weapon_Pickup::AddAmmo() {
  auto* gun = WeaponObject ? WeaponObject->getComponent<WeaponShooter>() : nullptr;
  if (!gun) return;
  // Only the reserve grows; the loaded rounds stay. A reserve of 30 and a pickup of 60 give 90.
  gun->shooterProperties.totalAmmo += Ammo;
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  // The manager's counters and texts describe the weapon in hand, so they are left alone when the
  // ammunition belongs to another.
  if (!ammo || ammo->_currentWeapon != WeaponObject.get()) return;
  ammo->currentWeaponTotalAmmo = gun->shooterProperties.totalAmmo;
  ammo->currentWeaponCurrentAmmo = gun->shooterProperties.currentAmmo;
  if (ammo->currentWeaponCurrentAmmoText)
    ammo->currentWeaponCurrentAmmoText->text = eng::text::decimal(ammo->currentWeaponCurrentAmmo);
  if (ammo->currentWeaponTotalAmmoText)
    ammo->currentWeaponTotalAmmoText->text = eng::text::decimal(ammo->currentWeaponTotalAmmo);
}

void Weapon_Pickup::ShowPickupMessage() {
  const auto* motion = WeaponObject ? WeaponObject->getComponent<WeaponProceduralVantor>() : nullptr;
  // Relies on WeaponObject being set, which AddItemtoWeaponHandler has checked before this is
  // called. A gun named "Rifle" with Ammo 30 reads "Picked Rifle (+30)"; a blade gets no number.
  std::string text = "Picked " + WeaponObject->name;
  if (motion && motion->weaponType == WeaponType::Shooter) text += " (+" + std::to_string(Ammo) + ")";
  PickupMessage::Show(scene(), PickupTextPrefab.get(), PickupMessagesContainer.get(), text);
}
