/*
 * Blends a firearm between its hip and aim poses, along with the main camera's field of view, the
 * vignette's scale and the engine's time scale. Init must come first, as it stores the weapon and
 * the values that the return goes back to. startTween then runs tweenIronSight on the given owner.
 * canTween decides which direction may start: an aim clears it and a finished return sets it
 * again.
 */
#include "weapons/IronSight.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace {
void lerpFieldOfView(float target, float t) {
  if (eng::Camera* cam = eng::Camera::main()) cam->fieldOfView = eng::mathx::lerp(cam->fieldOfView, target, t);
}
}  // namespace

void IronSight::fields(eng::FieldVisitor& v) {
  v("useIronsight", useIronsight);
  v("canTween", canTween);
  v("vignetteImage", vignetteImage);
  v("tweenPosition", tweenPosition);
  v("tweenRotation", tweenRotation);
  v("tweenFOVTo", tweenFOVTo);
  v("tweenVignetteScaleTo", tweenVignetteScaleTo);
  v("tweenTimescaleTo", tweenTimescaleTo);
  v("ironsightTweenDuration", ironsightTweenDuration);
  v("cacheFov", cacheFov);
  v("cacheVignetteScale", cacheVignetteScale);
  v("cacheTimescale", cacheTimescale);
  v("cachePos", cachePos);
  v("cacheRot", cacheRot);
  v("_weaponObject", _weaponObject);
}

void IronSight::Init(float fov, float timescale, eng::SceneObject& wpnObject) {
  vignetteImage.reset(eng::scene().find("ScreenVignett"));
  cacheFov = fov;
  cacheVignetteScale = vignetteImage ? vignetteImage->transform().localScale().x : 1.0f;
  // A weapon first shown while the game is frozen (inventory open) must not bring the freeze back
  // when it leaves the aim: the scale to return to is the playing one then.
  cacheTimescale = timescale < kPausedBelow ? 1.0f : timescale;
  _weaponObject.reset(&wpnObject);
}

void IronSight::writeTimeScale(float target, float t) {
  eng::Time& clock = eng::time();
  // Blending from a frozen scale would set the game moving again behind the pause.
  if (clock.scale() < kPausedBelow) return;
  clock.setScale(eng::mathx::lerp(clock.scale(), target, t));
}

void IronSight::startTween(eng::Behaviour& owner, bool ironSightInput) {
  // Only returns are checked here; a repeated aim request is turned away by canTween inside the
  // routine.
  if (!ironSightInput && returnOwner_ && returnOwner_->isRunning(returnId_)) return;
  const eng::RoutineId id = owner.startRoutine(tweenIronSight(ironSightInput), "tweenIronSight");
  // A return that has already ended is not remembered, so it cannot hold back a later one.
  if (!ironSightInput && owner.isRunning(id)) {
    returnOwner_.reset(&owner);
    returnId_ = id;
  }
}

eng::Routine IronSight::tweenIronSight(bool ironSightInput) {
  if (!_weaponObject) co_return;
  eng::Ref<eng::SceneObject> weapon = _weaponObject;
  eng::Transform& t = weapon->transform();
  // A zero position means that no hip pose is stored yet. It has to be read before the first move,
  // or a pose partway to the aim would become the hip.
  if (cachePos == eng::Vec3(0)) {
    cacheRot = t.localRotation();
    cachePos = t.localPosition();
  }
  // An aim goes on only while canTween is true, a return only while it is false.
  if (ironSightInput == !canTween) co_return;

  const float duration = ironsightTweenDuration;
  const eng::Quat aimRot = eng::mathx::euler(tweenRotation);
  if (ironSightInput) {
    for (float e = 0; e < duration; e += eng::time().delta()) {
      // Cleared before the first wait, so another aim request ends at the check above.
      canTween = false;
      const float k = e / duration;
      t.setLocalPosition(eng::mathx::lerp(cachePos, tweenPosition, k));
      t.setLocalRotation(eng::mathx::nlerp(cacheRot, aimRot, k));
      // The pose blends between two fixed ends, but the view, vignette and time scale blend from
      // their current values. From 60 towards 50, factors of 0, 0.2 and 0.4 give 60, 58 and 54.8.
      lerpFieldOfView(tweenFOVTo, k);
      if (vignetteImage)
        vignetteImage->transform().setLocalScale(
            eng::mathx::lerp(vignetteImage->transform().localScale(), eng::Vec3(tweenVignetteScaleTo), k));
      writeTimeScale(tweenTimescaleTo, k);
      co_await eng::nextFrame();
      // The weapon may be destroyed during the wait, and `t` refers into it.
      if (!weapon) co_return;
    }
    // The loop ends before the factor reaches 1, so the exact pose is set here.
    t.setLocalPosition(tweenPosition);
    t.setLocalRotation(aimRot);
    co_return;
  }

  for (float e = 0; e < duration; e += eng::time().delta()) {
    const float k = e / duration;
    t.setLocalPosition(eng::mathx::lerp(tweenPosition, cachePos, k));
    t.setLocalRotation(eng::mathx::nlerp(aimRot, cacheRot, k));
    lerpFieldOfView(cacheFov, k);
    if (vignetteImage)
      vignetteImage->transform().setLocalScale(
          eng::mathx::lerp(vignetteImage->transform().localScale(), eng::Vec3(cacheVignetteScale), k));
    writeTimeScale(cacheTimescale, k);
    co_await eng::nextFrame();
    if (!weapon) co_return;
  }
  // Set only after the whole return, so an aim requested on the way back does not start.
  canTween = true;
  t.setLocalPosition(cachePos);
  t.setLocalRotation(cacheRot);
}
