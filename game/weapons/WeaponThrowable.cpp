/*
 * Runs a throw as a routine: show the item, put the current weapon away, play the clip, wait, then
 * restore the weapon and switch the arm off. The throwing flag is kept both here and in the ammo
 * manager, and finish clears the two together. Being disabled halfway also goes through finish, so
 * an interrupted throw releases the hand too.
 */
#include "weapons/WeaponThrowable.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "weapons/WeaponHandler.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(WeaponThrowable);
ENG_OPERATION(WeaponThrowable, Throw);

namespace {
constexpr std::string_view kWeaponLayer = "Weapon";

WeaponHandler* weaponHandler() {
  VantorFPSController* player = VantorFPSController::Instance.get();
  return player ? player->object().getComponent<WeaponHandler>() : nullptr;
}
}  // namespace

void WeaponThrowable::fields(eng::FieldVisitor& v) {
  v("ItemName", ItemName);
  v("WeaponObject", WeaponObject);
  v("ItemRenderer", ItemRenderer);
  v("_Animation", _Animation);
  v("throwAnimation", throwAnimation);
  v("AnimationSpeed", AnimationSpeed);
  v("AnimationNormalizedTime", AnimationNormalizedTime);
  v("isThrowing", isThrowing);
}

void WeaponThrowable::onFirstFrame() {
  // A negative index means the project has no such layer; the item then keeps its own.
  if (eng::SceneObject* item = ItemRenderer.get())
    if (const int layer = eng::project().layer(kWeaponLayer); layer >= 0) item->setLayerRecursive(layer);
}

void WeaponThrowable::Throw() {
  if (isThrowing) return;
  startRoutine(ThrowRoutine(), "ThrowRoutine");
}

eng::Routine WeaponThrowable::ThrowRoutine() {
  if (eng::SceneObject* item = ItemRenderer.get()) item->setActive(true);
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  WeaponHandler* handler = weaponHandler();
  eng::SceneObject* current = ammo ? ammo->_currentWeapon.get() : nullptr;
  // Forgets the weapon of an earlier throw, so that a throw with empty hands equips nothing
  // afterwards.
  putAwayWeapon_ = -1;
  if (current && handler) {
    // The ID is stored before unequipping because finish needs it to bring the same weapon back.
    putAwayWeapon_ = handler->GetWeaponID(current);
    handler->UnequipCurrentWeapon(putAwayWeapon_);
  }
  isThrowing = true;
  if (ammo) ammo->isThrowing = true;
  // Stays 0 without a clip player, and the wait then falls back to AnimationNormalizedTime. A 1.2
  // s clip with the default 0.5 waits 1.2 s; no clip player waits 0.5 s.
  float length = 0;
  if (eng::ClipPlayer* clips = _Animation.get()) {
    clips->setSpeed(throwAnimation, AnimationSpeed);
    if (!clips->play(throwAnimation))
      eng::log::warnOnce(fmt::format("WeaponThrowable \"{}\": no clip \"{}\" to play", ItemName, throwAnimation));
    length = clips->length(throwAnimation);
  } else {
    eng::log::warnOnce(fmt::format("WeaponThrowable \"{}\": no clip player", ItemName));
  }
  // The wait is the clip's length at speed 1, whatever its speed; the item must have left the hand.
  co_await eng::seconds(std::max(length, AnimationNormalizedTime));
  // Clears `isThrowing` before the arm is switched off, so the finish call in onDisabled finds
  // nothing left to do.
  finish();
  object().setActive(false);
}

void WeaponThrowable::finish() {
  // Makes a second call harmless: the weapon is equipped once per throw.
  if (!isThrowing) return;
  isThrowing = false;
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) ammo->isThrowing = false;
  // Zero is a valid weapon ID, so only negative values mean that nothing was put away.
  if (putAwayWeapon_ >= 0)
    if (WeaponHandler* handler = weaponHandler()) handler->EquipCurrentWeapon(putAwayWeapon_);
  putAwayWeapon_ = -1;
}

// Switched off mid-throw (the player died, the level ended): the hand must not stay busy. A throw
// cut short by the scene going away brings no weapon back.
void WeaponThrowable::onDisabled() {
  // Only the weapon's return is dropped; finish still clears both throwing flags.
  if (destroyRequested() || object().destroyRequested()) putAwayWeapon_ = -1;
  finish();
}
