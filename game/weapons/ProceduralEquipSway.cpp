/*
 * Moves a weapon between its lowered and resting poses, one step per frame. The two GetOffset
 * methods compute the lowered pose and, in the same call, capture the resting pose that the raise
 * later eases to, so they have to run before EquipSwayCoroutine. Both routines hold an EquipEnd,
 * which clears isEquipSway on whichever path they end.
 */
#include "weapons/ProceduralEquipSway.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "weapons/EquipMotionHold.h"
#include "weapons/WeaponShooter.h"
#include "weapons/WeaponSway.h"

namespace {
// Ends a raise or lowering however it ends: finished, or stopped with the handler.
struct EquipEnd {
  eng::Ref<eng::SceneObject> weapon;
  // A reference into the sway record, which is why the destructor writes it only while the weapon
  // still exists.
  bool& isEquipSway;
  EquipMotionHold hold;
  ~EquipEnd() {
    if (weapon) isEquipSway = false;
  }
};
}  // namespace

void ProceduralEquipSway::fields(eng::FieldVisitor& v) {
  v("equipPositionOffset", equipPositionOffset);
  v("equipRotationOffset", equipRotationOffset);
  v("equipDuration", equipDuration);
  v("isEquipSway", isEquipSway);
  v("equipSound", equipSound);
  v("weaponSoundProperties", weaponSoundProperties);
  v("_OffsetPosition", _OffsetPosition);
  v("_OffsetRotation", _OffsetRotation);
  v("myLocalPos", myLocalPos);
  v("myLocalRot", myLocalRot);
}

eng::Vec3 ProceduralEquipSway::GetOffsetPositionForInit(eng::Vec3 p) {
  // Zero stands for "not computed yet". A weapon resting at y -0.1 with an offset of -0.3 gets a
  // lowered y of -0.4, and later calls return that whatever p is.
  if (_OffsetPosition == eng::Vec3(0)) {
    myLocalPos = p;
    _OffsetPosition = p + equipPositionOffset;
  }
  return _OffsetPosition;
}

eng::Quat ProceduralEquipSway::GetOffsetRotationForInit(eng::Vec3 r) {
  if (eng::mathx::eulerOf(_OffsetRotation) == eng::Vec3(0)) {
    myLocalRot = eng::mathx::euler(r);
    // Multiplying on the right applies the offset in the weapon's own turned axes.
    _OffsetRotation = eng::mathx::euler(r) * eng::mathx::euler(equipRotationOffset);
  }
  return _OffsetRotation;
}

void ProceduralEquipSway::linkSounds(WeaponShooter& shooter) { soundOwner_.reset(&shooter); }

WeaponSounds& ProceduralEquipSway::sounds() {
  return soundOwner_ ? soundOwner_->weaponSoundProperties : weaponSoundProperties;
}

void ProceduralEquipSway::playEquipSound(const eng::SceneObject& weapon) {
  // Before the firearm has its own source (its first raise) the sound plays where the weapon is.
  if (!equipSound.empty()) sounds().PlayAudio(equipSound, true, weapon.transform().position());
}

eng::Routine ProceduralEquipSway::EquipSwayCoroutine(eng::Vec3, eng::Vec3, eng::Ref<eng::SceneObject> weapon) {
  if (!weapon) co_return;
  weapon->setActive(true);
  playEquipSound(*weapon);
  isEquipSway = true;
  EquipEnd end{weapon, isEquipSway, {}};
  eng::Transform& t = weapon->transform();
  for (float e = 0; e < equipDuration; e += eng::time().delta()) {
    // Each step starts from the current pose with a growing share. With a duration of 1 s and
    // steps of 0.25 s the shares are 0, 0.25, 0.5 and 0.75, leaving about 9% of the way.
    t.setLocalPosition(eng::mathx::lerp(t.localPosition(), myLocalPos, e / equipDuration));
    t.setLocalRotation(eng::mathx::nlerp(t.localRotation(), myLocalRot, e / equipDuration));
    co_await eng::nextFrame();
    // The weapon may be destroyed during the wait, and t would then refer to a transform that is
    // gone.
    if (!weapon) co_return;
  }
}

eng::Routine ProceduralEquipSway::Un_EquipSwayCoroutine(eng::Ref<eng::SceneObject> weapon, WeaponSway&) {
  if (!weapon) co_return;
  playEquipSound(*weapon);
  eng::Transform& t = weapon->transform();
  // Read once before moving, so the target below stays fixed while the position changes.
  const eng::Vec3 p0 = t.localPosition();
  const eng::Quat q1 = t.localRotation() * eng::mathx::euler(equipRotationOffset);
  isEquipSway = true;
  {
    // The inner block releases the flag and the hold before the weapon is put back and hidden.
    EquipEnd end{weapon, isEquipSway, {}};
    for (float e = 0; e < equipDuration; e += eng::time().delta()) {
      t.setLocalPosition(eng::mathx::lerp(t.localPosition(), p0 + equipPositionOffset, e / equipDuration));
      t.setLocalRotation(eng::mathx::nlerp(t.localRotation(), q1, e / equipDuration));
      co_await eng::nextFrame();
      if (!weapon) co_return;
    }
  }
  t.setLocalPosition(p0);
  weapon->setActive(false);
}
