/*
 * Runs a weapon's reload, either as a motion in code or as a clip, and refills the magazine at the
 * end. Both routines raise the reloading flags and create a ReloadEnd, whose destructor lowers
 * them on every exit. The refill depends on its completed member, which is set only after the last
 * wait. An early co_return therefore ends the reload without touching the ammunition.
 */
#include "weapons/ProceduralReload.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "weapons/WeaponSway.h"
#include "weapons/gc_AmmoManager.h"

namespace {
void setReloading(bool on) {
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) ammo->isReloading = on;
}

// Ends the reload however the motion ends. Only a motion played to its end refills the
// magazine (the counter changes as the weapon comes back up); one stopped because the weapon was
// hidden or switched leaves the counts as they were.
struct ReloadEnd {
  eng::Ref<eng::SceneObject> weapon;
  bool& currentlyReloading;
  bool completed = false;
  ~ReloadEnd() {
    if (weapon) currentlyReloading = false;
    gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    // The refill goes to the manager's current weapon, so it is skipped if that is no longer the
    // one that started reloading. It runs while the manager's isReloading is still set.
    if (completed && weapon && ammo && ammo->_currentWeapon.get() == weapon.get()) ammo->ReloadAmmo();
    setReloading(false);
  }
};
}  // namespace

void ProceduralReload::fields(eng::FieldVisitor& v) {
  v("_ReloadType", _ReloadType);
  v("currentlyReloading", currentlyReloading);
  v("ReloadPositionOffset", ReloadPositionOffset);
  v("ReloadRotationOffset", ReloadRotationOffset);
  v("reloadDuration", reloadDuration);
  v("weaponAnimation", weaponAnimation);
  v("reloadAnimationName", reloadAnimationName);
}

eng::Routine ProceduralReload::StartProceduralReloading(eng::Ref<eng::SceneObject> weapon, WeaponSway& _weaponSway) {
  if (!weapon) co_return;
  setReloading(true);
  // Must exist before the first wait, so that a routine stopped there still clears the flags.
  ReloadEnd end{weapon, currentlyReloading};
  eng::Transform& t = weapon->transform();
  // The resting position comes from the sway, while s below is where the weapon really is; the
  // motion starts at s and returns to p.
  const eng::Vec3 p = _weaponSway.Sway(*weapon);
  const eng::Quat q0 = t.localRotation();
  const eng::Quat r = eng::mathx::euler(ReloadRotationOffset);
  currentlyReloading = true;
  const eng::Vec3 s = t.localPosition();
  const eng::Quat q = t.localRotation();
  const float d = reloadDuration;
  const float half = d / 2;

  // This lowering takes d; tilt, hold, untilt and raise take half of d each. With 0.75 s that is
  // 0.75 + 4 * 0.375 = 2.25 s, plus frame rounding.
  for (float e = 0; e < d; e += eng::time().delta()) {
    t.setLocalPosition(eng::mathx::lerp(s, p + ReloadPositionOffset, e / d));
    co_await eng::nextFrame();
    if (!weapon) co_return;
  }
  for (float e = 0; e < half; e += eng::time().delta()) {
    // Starts from the current rotation with a growing share, so the tilt speeds up instead of
    // turning evenly.
    t.setLocalRotation(eng::mathx::nlerp(t.localRotation(), q0 * r, e / half));
    co_await eng::nextFrame();
    if (!weapon) co_return;
  }
  co_await eng::seconds(half);
  if (!weapon) co_return;
  for (float e = 0; e < half; e += eng::time().delta()) {
    t.setLocalRotation(eng::mathx::nlerp(t.localRotation(), q, e / half));
    co_await eng::nextFrame();
    if (!weapon) co_return;
  }
  for (float e = 0; e < half; e += eng::time().delta()) {
    t.setLocalPosition(eng::mathx::lerp(t.localPosition(), p, e / half));
    co_await eng::nextFrame();
    if (!weapon) co_return;
  }
  // Reached only when no wait found the weapon gone; end refills as it leaves scope.
  end.completed = true;
}

eng::Routine ProceduralReload::StartAnimationReloading(eng::Ref<eng::SceneObject> weapon) {
  setReloading(true);
  currentlyReloading = true;
  ReloadEnd end{weapon, currentlyReloading};
  float length = 0;
  // If the fade cannot start, length stays 0 and the reload still completes, without the clip's
  // waiting time.
  if (weaponAnimation && weaponAnimation->crossFade(reloadAnimationName, kReloadFade))
    length = weaponAnimation->length(reloadAnimationName);
  else
    eng::log::warnOnce(fmt::format("ProceduralReload: {} has no reload clip \"{}\"",
                                   weapon ? weapon->name : std::string("a weapon"), reloadAnimationName));
  co_await eng::seconds(length);
  end.completed = weapon.get() != nullptr;
}
