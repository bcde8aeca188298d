/*
 * Turns the menu character by drags and steers its gaze and left hand in the IK pass. A drag
 * rotates the transform and records the yaw in mainRotationDelta, which onIK compares with the
 * rest yaw to choose how strongly to look at the camera. A release schedules RotateBackToOriginal,
 * which blocks dragging until the rest pose is reached.
 */
#include "menus/MainMenuCharIK.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvents.h"

ENG_COMPONENT(MainMenuCharIK);
ENG_OPERATION(MainMenuCharIK, OnCharacterDrag);
ENG_OPERATION(MainMenuCharIK, OnCharacterPress);
ENG_OPERATION(MainMenuCharIK, OnCharacterRelease);

namespace {
constexpr const char* kReturnCall = "RotateBackToOriginal";

}  // namespace

void MainMenuCharIK::fields(eng::FieldVisitor& v) {
  v("LeftHandIK", LeftHandIK);
  v("degreesPerSecond", degreesPerSecond);
  v("enableIK", enableIK);
  v("anim", anim);
}

void MainMenuCharIK::onEnabled() {
  // All zeros is no valid rotation, so it marks a rest pose not yet taken. Later enables keep the
  // first pose.
  if (_rot == eng::Quat(0, 0, 0, 0)) _rot = transform().rotation();
  canRotate = true;
}

void MainMenuCharIK::onFirstFrame() {
  if (!anim) anim.reset(object().getComponent<eng::Animator>());
  mainRotationDelta = transform().eulerAngles().y;
}

float MainMenuCharIK::restYaw() const { return _rot == eng::Quat(0, 0, 0, 0) ? 0 : eng::mathx::eulerOf(_rot).y; }

void MainMenuCharIK::Rotate(float deltaX) {
  if (!canRotate) return;
  // With degreesPerSecond at 90, a drag of 10 pixels turns by -(10 * 90 * 0.0174533), about -15.7
  // degrees.
  const float degrees = -(deltaX * degreesPerSecond * kDegreesToRadians);
  transform().rotate(eng::Vec3(0, degrees, 0), true);
  mainRotationDelta = transform().eulerAngles().y;
}

void MainMenuCharIK::OnCharacterDrag(eng::SceneObject* source) {
  if (auto* events = source ? source->getComponent<eng::PointerEvents>() : nullptr) Rotate(events->dragDelta().x);
}

void MainMenuCharIK::OnCharacterPress() { cancelInvoke(kReturnCall); }

void MainMenuCharIK::OnCharacterRelease() {
  // Dropping the earlier pending call keeps two quick releases from scheduling two swings.
  cancelInvoke(kReturnCall);
  invoke(kReturnCall, kReturnDelay, [this] {
    if (object().activeInHierarchy()) startRoutine(RotateBackToOriginal(), kReturnCall);
  });
}

eng::Routine MainMenuCharIK::RotateBackToOriginal() {
  canRotate = false;
  const eng::Quat from = transform().rotation();
  for (float elapsed = 0; elapsed < kReturnSeconds; elapsed += eng::time().delta()) {
    transform().setRotation(glm::slerp(from, _rot, elapsed / kReturnSeconds));
    co_await eng::nextFrame();
  }
  // The loop ends without drawing a factor of 1, so the exact rest pose is set here.
  transform().setRotation(_rot);
  mainRotationDelta = transform().eulerAngles().y;
  canRotate = true;
}

void MainMenuCharIK::onIK(int) {
  eng::Animator* animator = anim.get();
  if (!animator || !LeftHandIK || !enableIK) return;
  if (eng::Camera* cam = eng::Camera::main()) animator->setLookAtPosition(cam->transform().position());
  const float rest = restYaw();
  // With a rest yaw of 180, a yaw of 150 gives 1 and a yaw of 250 gives 0.25.
  const float target = mainRotationDelta > rest - kLookYawRange && mainRotationDelta < rest + kLookYawRange ? 1 : kLookAwayWeight;
  // The limited step blends the gaze instead of snapping it: going from 0.25 to 1 takes about 30
  // passes.
  LookatWeight += std::clamp(target - LookatWeight, -kLookWeightStep, kLookWeightStep);
  animator->setLookAtWeight(LookatWeight);
  animator->setIKPosition(eng::IKGoal::LeftHand, LeftHandIK->position());
  animator->setIKRotation(eng::IKGoal::LeftHand, LeftHandIK->rotation());
  animator->setIKPositionWeight(eng::IKGoal::LeftHand, 1);
  animator->setIKRotationWeight(eng::IKGoal::LeftHand, 1);
}
