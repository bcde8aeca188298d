/*
 * Eases a camera from wherever it is into a fixed local pose, one step per frame, inside a single
 * coroutine.
 */
#include "player/DeathVantor.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

void DeathVantor::fields(eng::FieldVisitor& v) {
  v("cameraPositionOffset", cameraPositionOffset);
  v("cameraRotationOffset", cameraRotationOffset);
  v("deathDuration", deathDuration);
  v("dismemberWeapon", dismemberWeapon);
  v("WeaponDismembermentForce", WeaponDismembermentForce);
}

eng::Routine DeathVantor::DeathVantorCoroutine(eng::Camera* camera) {
  insideCoroutine = true;
  // Asked again each frame; without a camera the time still runs out and insideCoroutine is
  // cleared.
  eng::Ref<eng::Camera> cam(camera);
  float et = 0;
  while (et < deathDuration) {
    if (eng::Camera* c = cam.get()) {
      eng::Transform& t = c->transform();
      const float f = et / deathDuration;
      // Each frame covers f of the gap still left: 1 second into a 2 second death f is 0.5, so
      // half the remainder closes in that frame.
      t.setLocalPosition(eng::mathx::lerp(t.localPosition(), cameraPositionOffset, f));
      // Angles turn the short way round, so a camera looking up does not somersault.
      const eng::Vec3 e = t.localEulerAngles();
      t.setLocalEulerAngles({eng::mathx::lerpAngle(e.x, cameraRotationOffset.x, f),
                             eng::mathx::lerpAngle(e.y, cameraRotationOffset.y, f),
                             eng::mathx::lerpAngle(e.z, cameraRotationOffset.z, f)});
    }
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
  insideCoroutine = false;
}
