/*
 * Kicks a weapon back at a shot and eases it to rest again. Recoil stores the kicked position in
 * recoilPos, and returnToPos moves from there to the resting or aim position, so Recoil has to
 * come first. Rotation has no routine of its own: the two returnToRot methods each close part of
 * the gap per call and must be called repeatedly. Initialize supplies the weapon and the resting
 * position they work with.
 */
#include "weapons/RecoilSpring.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "player/VantorFPSController.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponShooter.h"

void RecoilSpring::fields(eng::FieldVisitor& v) {
  v("RecoilType", RecoilType);
  v("recoilPositionFactor", recoilPositionFactor);
  v("recoilRotationFactor", recoilRotationFactor);
  v("speed", speed);
  v("RecoilAnimation", RecoilAnimation);
  v("FireRecoilAnimationName", FireRecoilAnimationName);
  v("AnimationSpeed", AnimationSpeed);
  v("weapon", weapon);
  v("_shooter", _shooter);
  v("_wpm", _wpm);
  v("defPos", defPos);
  v("defRot", defRot);
  v("ironSightRot", ironSightRot);
  v("recoilPos", recoilPos);
  v("recoilRot", recoilRot);
}

void RecoilSpring::Initialize(eng::SceneObject& w, WeaponShooter* shooter, WeaponProceduralVantor* wpm) {
  weapon.reset(&w);
  _shooter.reset(shooter);
  _wpm.reset(wpm);
  defPos = w.transform().localPosition();
  // A firearm is first shown by its raise, still in the lowered pose: it rests where the raise ends.
  if (wpm && wpm->_equipSway.isEquipSway) defPos = wpm->_equipSway.myLocalPos;
  // A copy taken once; later changes to the shooter's tweenRotation do not reach it.
  if (shooter) ironSightRot = shooter->ironSightProperties.tweenRotation;
}

void RecoilSpring::Recoil() {
  if (!weapon) return;
  eng::Transform& t = weapon->transform();
  // Measured from the present pose, so a shot fired during the return adds to what is left of the
  // last kick. With a factor of 0.1, z 0.5 becomes 0.4.
  recoilPos = t.localPosition() - eng::Vec3(0, 0, recoilPositionFactor);
  recoilRot = t.localEulerAngles() - eng::Vec3(recoilRotationFactor, 0, 0);
  t.setLocalPosition(recoilPos);
  t.setLocalEulerAngles(recoilRot);
}

eng::Routine RecoilSpring::returnToPos(float time) {
  // Local copies keep this return on the weapon it began with, even if Initialize sets another one
  // meanwhile.
  eng::Ref<eng::SceneObject> w = weapon;
  eng::Ref<WeaponShooter> shooter = _shooter;
  for (float e = 0; e < time; e += eng::time().delta()) {
    if (!w) co_return;
    // An aimed firearm springs back to its aim pose, not to the hip it left.
    const bool aimed = shooter && !shooter->ironSightProperties.canTween;
    // Chosen anew each frame, so aiming or lowering the sights during the return changes where it
    // ends.
    const eng::Vec3 rest = aimed ? shooter->ironSightProperties.tweenPosition : defPos;
    // Read each step: a later kick moves the start of every return still running.
    w->transform().setLocalPosition(eng::mathx::lerp(recoilPos, rest, e / time));
    co_await eng::nextFrame();
  }
}

void RecoilSpring::returnToRot_Shooter() {
  if (!weapon || !_shooter) return;
  // The procedural reload turns the same local rotation, and easing it here would pull against the
  // tilt.
  if (_shooter->weaponState == WeaponState::Reloading) return;
  if (_wpm && _wpm->DebugTransform) return;
  VantorFPSController* player = VantorFPSController::Instance.get();
  const bool aiming = player && player->Inputs.ironsightInput;
  // A step of 0.02 s gives 0.2, so about a third of the angle is left after five steps (0.8 to the
  // fifth is 0.33).
  const float k = eng::time().delta() * kRotationReturnRate;
  eng::Transform& t = weapon->transform();
  // Initialize does not capture defRot, unlike defPos; it is the field's value, zero by default.
  // While aiming, a recoil type other than Procedural leaves the rotation alone.
  if (!aiming)
    t.setLocalRotation(eng::mathx::nlerp(t.localRotation(), eng::mathx::euler(defRot), k));
  else if (RecoilType == AnimationType::Procedural)
    t.setLocalRotation(eng::mathx::nlerp(t.localRotation(), eng::mathx::euler(ironSightRot), k));
}

void RecoilSpring::returnToRot_Melee() {
  if (!weapon) return;
  if (_wpm && _wpm->DebugTransform) return;
  eng::Transform& t = weapon->transform();
  t.setLocalRotation(eng::mathx::nlerp(t.localRotation(), eng::mathx::euler(defRot),
                                       eng::time().delta() * kRotationReturnRate));
}
