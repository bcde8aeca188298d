/*
 * Runs the carried weapons as a list whose index also serves as the weapon's id. After waking, a
 * timed routine fills the entries from their weapons' behaviours and hides them; a later routine
 * makes entry 0 current and raises it. From then on onFrame turns input into switches, each a
 * routine that lowers one entry and raises another. The ammunition manager holds the current
 * weapon and the busy flags that block new switches, so it is told of a weapon before that weapon
 * is raised.
 */
#include "weapons/WeaponHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "items/WeaponIds.h"
#include "player/VantorFPSController.h"
#include "weapons/EquipMotionHold.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(WeaponHandler);
ENG_OPERATION(WeaponHandler, OnWeaponAdded);
ENG_OPERATION(WeaponHandler, TryEquipNextWeapon);
ENG_OPERATION(WeaponHandler, TryEquipPreviousWeapon);
ENG_OPERATION(WeaponHandler, UnequipCurrentWeapon);
ENG_OPERATION(WeaponHandler, EquipCurrentWeapon);

namespace {
/// The attribute-upgrade behaviour of the upgrade shop, reached by name so that a level without
/// it (or a build without the shop) needs nothing of it.
constexpr std::string_view kUpgradeType = "WeaponUpgradesHelper";
constexpr std::string_view kUpgradeOperation = "UpgradeWeaponHandler";
constexpr std::string_view kNoneAvailable = "WeaponHandler: no weapon in the list is available";

void applyUpgrades(eng::SceneObject& player) {
  const eng::TypeInfo* type = eng::TypeRegistry::get().find(kUpgradeType);
  if (!type || !type->findOn) return;
  eng::Component* helper = type->findOn(player);
  if (!helper) return;
  if (auto op = type->operations.find(kUpgradeOperation); op != type->operations.end())
    op->second.call(*helper, eng::EventArg::none());
}
}  // namespace

void WeaponHandler::fields(eng::FieldVisitor& v) {
  v("Weapons", Weapons);
  v("currentWeapon_ID", currentWeapon_ID);
  v("nextWeapon_ID", nextWeapon_ID);
  v("scrollWheelInput", scrollWheelInput);
}

void WeaponHandler::onWake() {
  // The scene placement is taken now, before a weapon left shown in the scene can sway off it
  // during the wait below.
  for (WeaponClassification& entry : Weapons)
    if (entry.WeaponObject && entry.originalWeaponPosition == eng::Vec3(0)) entry.InitializeOriginalValues();
  startRoutine(AwakeCoroutine(), "AwakeCoroutine");
}

void WeaponHandler::onFirstFrame() { startRoutine(FirstEquipRoutine(), "FirstEquipRoutine"); }

WeaponProceduralVantor* WeaponHandler::motionOf(const WeaponClassification& entry) {
  return entry.WeaponObject ? entry.WeaponObject->getComponent<WeaponProceduralVantor>() : nullptr;
}

// The pointer leads into the weapon's own behaviour, so writing defRot through it changes that
// weapon's live spring. Null when the weapon lacks the behaviour that its kind calls for.
RecoilSpring* WeaponHandler::recoilOf(const WeaponClassification& entry) {
  const WeaponProceduralVantor* motion = motionOf(entry);
  if (!motion) return nullptr;
  if (motion->weaponType == ::WeaponType::Shooter)
    if (auto* shooter = entry.WeaponObject->getComponent<WeaponShooter>()) return &shooter->recoilProperties;
  if (motion->weaponType == ::WeaponType::Melee)
    if (auto* melee = entry.WeaponObject->getComponent<WeaponMelee>()) return &melee->recoilProperties;
  return nullptr;
}

// Wake also takes availability, upgrades and ammunition; Added repeats only the rest, so a pickup
// neither refills magazines nor overwrites the availability now in the list.
void WeaponHandler::prepareEntry(std::size_t i, Preparation how) {
  WeaponClassification& entry = Weapons[i];
  WeaponProceduralVantor* motion = motionOf(entry);
  if (!motion) {
    eng::log::warnOnce(fmt::format("WeaponHandler: entry {} has no weapon object with a WeaponProceduralVantor", i));
    return;
  }
  const int id = static_cast<int>(i);
  if (motion->weaponType == ::WeaponType::Shooter) {
    if (auto* shooter = entry.WeaponObject->getComponent<WeaponShooter>()) {
      entry.WeaponName = shooter->WeaponName;
      if (how == Preparation::Wake) entry.isAvailable = shooter->isAvailable;
      // The index is written back to the weapon because a switch starts from the current weapon's
      // own id; a stale id would make it lower the wrong entry.
      shooter->Weapon_ID = id;
    }
  } else if (motion->weaponType == ::WeaponType::Melee) {
    if (auto* melee = entry.WeaponObject->getComponent<WeaponMelee>()) {
      entry.WeaponName = melee->WeaponName;
      if (how == Preparation::Wake) entry.isAvailable = melee->isAvailable;
      melee->Weapon_ID = id;
    }
  }
  entry.Weapon_ID = id;

  if (how == Preparation::Wake) {
    // Comes before SetAmmo, so the shooter receives the entry's ammunition as it stands after the
    // upgrades. The helper is called for each prepared entry, not once per list.
    applyUpgrades(object());
    entry.SetAmmo();
  }
  if (entry.originalWeaponPosition == eng::Vec3(0)) entry.InitializeOriginalValues();
  entry.SetWeaponTransform();
  eng::Transform& t = entry.WeaponObject->transform();
  t.setLocalScale(entry.WeaponScale);

  if (how == Preparation::Added) {
    const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    // Leaving here skips the hiding below, which would otherwise make the weapon in hand vanish on
    // a pickup.
    if (ammo && ammo->_currentWeapon == entry.WeaponObject.get()) return;
    if (motion->_equipSway.myLocalPos == eng::Vec3(0)) placeForRaise(entry);
  } else {
    placeForRaise(entry);
  }
  entry.WeaponObject->setActive(false);
}

// Needs an entry with a motion behaviour, which prepareEntry has checked. The lowered start is
// offset from the scene placement, even when the weapon will be raised to a saved one.
void WeaponHandler::placeForRaise(WeaponClassification& entry) {
  WeaponProceduralVantor* motion = motionOf(entry);
  eng::Transform& t = entry.WeaponObject->transform();
  t.setLocalPosition(motion->_equipSway.GetOffsetPositionForInit(entry.originalWeaponPosition));
  t.setLocalRotation(motion->_equipSway.GetOffsetRotationForInit(entry.originalWeaponRotation));
}

// Waits 0.1 seconds from wake, while the first equip waits 0.2 seconds from the first frame.
// Preparation has to come first, because its hiding step would put away a weapon already raised.
eng::Routine WeaponHandler::AwakeCoroutine() {
  co_await eng::seconds(kPrepareDelay);
  if (Weapons.empty()) {
    co_await eng::nextFrame();
    co_return;
  }
  for (std::size_t i = 0; i < Weapons.size(); ++i) prepareEntry(i, Preparation::Wake);
  // Entry 0 is still raised, but no switch can find anything else.
  if (std::none_of(Weapons.begin(), Weapons.end(), [](const WeaponClassification& w) { return w.isAvailable; }))
    eng::log::warnOnce(kNoneAvailable);
}

void WeaponHandler::OnWeaponAdded() {
  for (std::size_t i = 0; i < Weapons.size(); ++i) prepareEntry(i, Preparation::Added);
}

eng::Routine WeaponHandler::FirstEquipRoutine() {
  co_await eng::seconds(kFirstEquipDelay);
  if (Weapons.empty()) co_return;
  WeaponClassification& first = Weapons.front();
  WeaponProceduralVantor* motion = motionOf(first);
  if (!motion) {
    eng::log::warnOnce("WeaponHandler: the first weapon has no weapon object with a WeaponProceduralVantor");
    co_return;
  }
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get())
    ammo->Initialize(*first.WeaponObject, first.UIIcon);
  else
    eng::log::warnOnce("WeaponHandler: no gc_AmmoManager in the scene");
  // The name is read again because SetWeaponTransform builds its storage keys from it.
  if (motion->weaponType == ::WeaponType::Shooter) {
    if (auto* shooter = first.WeaponObject->getComponent<WeaponShooter>()) first.WeaponName = shooter->WeaponName;
  } else if (motion->weaponType == ::WeaponType::Melee) {
    if (auto* melee = first.WeaponObject->getComponent<WeaponMelee>()) first.WeaponName = melee->WeaponName;
  }
  first.SetWeaponTransform();
  // The sway and recoil rest values get the same placement that the raise is given, so all three
  // motions agree on where the weapon belongs.
  motion->_weaponSway.defPos = first.WeaponPosition;
  if (RecoilSpring* recoil = recoilOf(first)) recoil->defRot = first.WeaponRotation;
  startRoutine(EquipFirstWeapon(first.WeaponPosition, first.WeaponRotation), "EquipFirstWeapon");
}

// Position and rotation are passed by value, so they survive the wait even if the list changes;
// the entry itself is fetched again afterwards. Entry 0 starts to rise about 0.7 seconds after
// FirstEquipRoutine began: 0.2 plus 0.5.
eng::Routine WeaponHandler::EquipFirstWeapon(eng::Vec3 _weaponPos, eng::Vec3 _weaponRot) {
  co_await eng::seconds(kFirstRaiseDelay);
  if (Weapons.empty()) co_return;
  WeaponClassification& first = Weapons.front();
  if (WeaponProceduralVantor* motion = motionOf(first))
    startRoutine(motion->_equipSway.EquipSwayCoroutine(_weaponPos, _weaponRot, first.WeaponObject), "EquipSwayCoroutine");
}

void WeaponHandler::onFrame() {
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (!player) return;
  const VantorFPSInputs& inputs = player->Inputs;
  scrollWheelInput = eng::input().axis(inputs.mouseScrollWheel);

  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  // The scroll field is updated above this check, so it stays current even while switching is
  // blocked. Without a current weapon there is no index to step from.
  if (!ammo || !ammo->_currentWeapon || ammo->isReloading || ammo->isEquipping || ammo->isThrowing) return;
  if (Weapons.size() == 1) return;
  if (inputs.nextWeaponInput) TryEquipNextWeapon();
  if (inputs.previousWeaponInput) TryEquipPreviousWeapon();
  if (scrollWheelInput > 0)
    TryEquipNextWeapon();
  else if (scrollWheelInput < 0)
    TryEquipPreviousWeapon();
}

int WeaponHandler::currentIndex() const { return CurrentWeaponId(); }

// Corrects an overshoot of one step: with 3 entries, 3 becomes 0 and -1 becomes 2. The list must
// not be empty, which both callers of the search check.
int WeaponHandler::wrap(int i) const {
  const int n = static_cast<int>(Weapons.size());
  if (i >= n) return 0;
  if (i < 0) return n - 1;
  return i;
}

// With 3 entries, from 0 and step +1, an unavailable entry 1 leads to entry 2. The search can come
// back to `from` when nothing else is available, and the switch then lowers and raises the same
// weapon. With none available it returns the last index tried: here 1 plus 20 further steps wraps
// to 0.
int WeaponHandler::searchAvailable(int from, int step) const {
  int i = wrap(from + step);
  if (Weapons[static_cast<std::size_t>(i)].isAvailable) {
    eng::log::info("isAvailable");
    return i;
  }
  eng::log::info("Not Available");
  for (int tries = 0; tries < kMaxSwitchSearch; ++tries) {
    i = wrap(i + step);
    if (Weapons[static_cast<std::size_t>(i)].isAvailable) return i;
    eng::log::info("Not Available - Looped");
  }
  eng::log::warnOnce(kNoneAvailable);
  return i;
}

void WeaponHandler::ironSightToHip() {
  if (auto* shooter = scene().findObjectOfType<WeaponShooter>()) shooter->ironSightProperties.startTween(*this, false);
}

// The empty check protects the unchecked indexing in searchAvailable. The busy checks are in
// onFrame, so a direct call starts a switch regardless of them.
void WeaponHandler::TryEquipNextWeapon() {
  if (Weapons.empty()) return;
  ironSightToHip();
  currentWeapon_ID = currentIndex();
  nextWeapon_ID = searchAvailable(currentWeapon_ID, +1);
  startRoutine(EquipWeaponCoroutine(currentWeapon_ID, nextWeapon_ID), "EquipWeaponCoroutine");
}

void WeaponHandler::TryEquipPreviousWeapon() {
  if (Weapons.empty()) return;
  ironSightToHip();
  currentWeapon_ID = currentIndex();
  nextWeapon_ID = searchAvailable(currentWeapon_ID, -1);
  startRoutine(EquipWeaponCoroutine(currentWeapon_ID, nextWeapon_ID), "EquipWeaponCoroutine");
}

void WeaponHandler::EquipWeapon(int from_Weapon_ID, int to_Weapon_ID) {
  startRoutine(EquipWeaponCoroutine(from_Weapon_ID, to_Weapon_ID), "EquipWeaponCoroutine");
}

// The placement is looked up again on each raise, so one saved since the last raise takes effect
// now.
void WeaponHandler::raise(WeaponClassification& entry) {
  WeaponProceduralVantor* motion = motionOf(entry);
  if (!motion) return;
  entry.SetWeaponTransform();
  motion->_weaponSway.defPos = entry.WeaponPosition;
  if (RecoilSpring* recoil = recoilOf(entry)) recoil->defRot = entry.WeaponRotation;
  startRoutine(motion->_equipSway.EquipSwayCoroutine(entry.WeaponPosition, entry.WeaponRotation, entry.WeaponObject),
               "EquipSwayCoroutine");
}

eng::RoutineId WeaponHandler::lower(WeaponClassification& entry) {
  WeaponProceduralVantor* motion = motionOf(entry);
  if (!motion) return {};
  return startRoutine(motion->_equipSway.Un_EquipSwayCoroutine(entry.WeaponObject, motion->_weaponSway),
                      "Un_EquipSwayCoroutine");
}

eng::Routine WeaponHandler::EquipWeaponCoroutine(int from_Weapon_ID, int to_Weapon_ID) {
  if (!valid(from_Weapon_ID) || !valid(to_Weapon_ID)) {
    eng::log::warnf("WeaponHandler: no weapon entries {} and {} to switch between", from_Weapon_ID, to_Weapon_ID);
    co_return;
  }
  // No switch, reload or shot may start from the lowering to the end of the raise.
  EquipMotionHold hold;
  // The references to both entries are used only before the first wait, since an entry added
  // during it can reallocate the vector and leave them dangling.
  WeaponClassification& to = Weapons[static_cast<std::size_t>(to_Weapon_ID)];
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get(); ammo && to.WeaponObject)
    ammo->Initialize(*to.WeaponObject, to.UIIcon);
  WeaponClassification& from = Weapons[static_cast<std::size_t>(from_Weapon_ID)];
  const eng::RoutineId lowering = lower(from);
  const WeaponProceduralVantor* leaving = motionOf(from);
  co_await eng::seconds(leaving ? leaving->_equipSway.equipDuration : 0.0f);
  // The lowering counts frames and this wait counts seconds: the raise starts only once the old
  // weapon is hidden, or raising the same weapon again would hide it at the end.
  if (isRunning(lowering)) co_await eng::until([this, lowering] { return !isRunning(lowering); });
  // The list may have grown meanwhile (a pickup); the entry is read again by its index.
  if (!valid(to_Weapon_ID)) co_return;
  raise(Weapons[static_cast<std::size_t>(to_Weapon_ID)]);
}

void WeaponHandler::EquipCurrentWeapon(int id) {
  ironSightToHip();
  if (!valid(id)) return;
  WeaponClassification& entry = Weapons[static_cast<std::size_t>(id)];
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get(); ammo && entry.WeaponObject)
    ammo->Initialize(*entry.WeaponObject, entry.UIIcon);
  raise(entry);
}

// The ammunition manager is not told here, unlike in a switch, where it is given the next weapon.
void WeaponHandler::UnequipCurrentWeapon(int id) {
  ironSightToHip();
  if (valid(id)) lower(Weapons[static_cast<std::size_t>(id)]);
}

// 0 is also the index of the first entry, so a caller cannot tell a miss or a null weapon from a
// match there.
int WeaponHandler::GetWeaponID(const eng::SceneObject* weapon) const {
  for (std::size_t i = 0; i < Weapons.size(); ++i)
    if (weapon && Weapons[i].WeaponObject == weapon) return static_cast<int>(i);
  return 0;
}
