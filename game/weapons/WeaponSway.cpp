/*
 * Turns look input into a small offset from the resting position and eases the weapon towards it.
 */
#include "weapons/WeaponSway.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "player/TouchCameraInput.h"

void WeaponSway::fields(eng::FieldVisitor& v) {
  v("MouseX", MouseX);
  v("MouseY", MouseY);
  v("moveAmount", moveAmount);
  v("moveSpeed", moveSpeed);
  v("moveX", moveX);
  v("moveY", moveY);
  v("defPos", defPos);
  v("newPos", newPos);
}

eng::Vec3 WeaponSway::Sway(eng::SceneObject& weapon) {
  const float dt = eng::time().delta();
  float yInput = 0;
  if (TouchCameraInput* touch = TouchCameraInput::Instance.get()) {
    const eng::Vec3 t = touch->InputVector;
    // Touch input crosses the axes: its y drives moveX and its x drives moveY.
    moveX = dt * t.y * (moveAmount / kTouchScale);
    yInput = t.x * (moveAmount / kTouchScale);
  } else {
    moveX = eng::input().axis(MouseX) * moveAmount * dt;
    yInput = eng::input().axis(MouseY) * moveAmount;
  }
  moveY = dt * yInput;
  newPos = eng::Vec3(defPos.x + moveX, defPos.y + moveY, defPos.z);
  eng::Transform& t = weapon.transform();
  // With a 0.02 s step and moveSpeed 2, each step covers 0.04 of the remaining distance.
  t.setLocalPosition(eng::mathx::lerp(t.localPosition(), newPos, dt * moveSpeed));
  return t.localPosition();
}
