#include "player/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "items/Inventory.h"
#include "player/TouchCameraInput.h"
#include "player/VantorFPSController.h"
#include "player/gc_StateManager.h"
#include "weapons/WeaponShooter.h"

ENG_COMPONENT(CameraController);

namespace {

// Bob runs only at (near) normal speed: not while paused, slowed by the iron sight or in the inventory.
constexpr float kBobMinTimeScale = 0.9f;

bool sane(float step) { return std::isfinite(step) && std::fabs(step) <= CameraController::kMaxLookStep; }

// The pitch between the two limits, whichever of them a scene lists first.
float clampPitch(float pitch, eng::Vec2 limits) {
  return std::clamp(pitch, std::min(limits.x, limits.y), std::max(limits.x, limits.y));
}

}  // namespace

void CameraController::fields(eng::FieldVisitor& v) {
  v("hideCursor", hideCursor);
  v("lookSensitivity", lookSensitivity);
  v("lookSmoth", lookSmoth);
  v("weaponCamera", weaponCamera);
  v("MinMaxAngle", MinMaxAngle);
  v("_cameraHeadBob", _cameraHeadBob);
}

void CameraController::onFirstFrame() {
  camPos = transform().localPosition();
  charController.reset(object().getComponentInParent<eng::CharacterController>());
  _cameraHeadBob.Initialize();
  // Start looking where the scene points the camera.
  const eng::Vec3 e = eng::mathx::eulerOf(transform().rotation());
  yRot = currentYRot = e.y;
  xRot = currentXRot = clampPitch(eng::mathx::deltaAngle(0, e.x), MinMaxAngle);
  ToggleCursor(hideCursor);
  applySettings();
}

void CameraController::applySettings() {
  if (settingsRevision_ == PlayerSettings::revision()) return;
  settingsRevision_ = PlayerSettings::revision();
  settings_ = PlayerSettings::load();
  auto* cam = object().getComponent<eng::Camera>();
  if (!cam) return;
  // The firearms return to the hip view after aiming; while one is aimed its zoom stays.
  const auto guns = object().getComponentsInChildren<WeaponShooter>();
  const bool aimed = std::any_of(guns.begin(), guns.end(), [](const WeaponShooter* g) { return !g->ironSightProperties.canTween; });
  // Until a saved view replaces it, the scene's own view is the one a reset returns to.
  if (!fieldOfViewSet_ && !aimed) designedFieldOfView_ = cam->fieldOfView;
  const std::optional<float> saved = PlayerSettings::savedFieldOfView();
  if (!saved && !fieldOfViewSet_) return;
  const float hip = saved.value_or(designedFieldOfView_);
  fieldOfViewSet_ = saved.has_value();
  for (WeaponShooter* gun : guns) gun->ironSightProperties.cacheFov = hip;
  if (!aimed) cam->fieldOfView = hip;
}

void CameraController::onFrame() {
  gc_StateManager* states = gc_StateManager::Instance.get();
  Headbob(states ? states->currentPlayerState : PlayerStates::Idle);
  applySettings();
  if (Inventory* inv = Inventory::Instance.get(); inv && inv->inventoryIsOpen) return;
  look();
}

void CameraController::look() {
  VantorFPSController* player = VantorFPSController::Instance.get();
  float yaw = 0, pitch = 0;
  if (!player || !player->Inputs.usingMobileInputs) {
    using Device = eng::Input::AxisDevice;
    const eng::Input& in = eng::input();
    const float mouse = settings_.mouseLook * lookSensitivity, pad = settings_.padLook * lookSensitivity;
    yaw = in.axisFrom("Mouse X", Device::Mouse) * mouse + in.axisFrom("Mouse X", Device::Gamepad) * pad;
    pitch = in.axisFrom("Mouse Y", Device::Mouse) * mouse + in.axisFrom("Mouse Y", Device::Gamepad) * pad;
  } else if (TouchCameraInput* touch = TouchCameraInput::Instance.get()) {
    const float scale = settings_.touchLook * lookSensitivity / kTouchLookDivisor;
    yaw = touch->InputVector.y * scale;
    pitch = touch->InputVector.x * scale;
  }
  if (settings_.invertLook) pitch = -pitch;
  if (sane(yaw) && sane(pitch)) {
    yRot += yaw;
    xRot -= pitch;
  }
  xRot = clampPitch(xRot, MinMaxAngle);
  // Yaw is unlimited; keep it near zero (target and smoothed value together) so it stays precise.
  if (std::fabs(yRot) > 360) {
    const float turns = 360 * std::trunc(yRot / 360);
    yRot -= turns;
    currentYRot -= turns;
  }

  const float dt = eng::time().delta();
  currentXRot = eng::mathx::smoothDamp(currentXRot, xRot, xRotVelocity, lookSmoth, dt);
  currentYRot = eng::mathx::smoothDamp(currentYRot, yRot, yRotVelocity, lookSmoth, dt);

  const eng::Quat q = eng::mathx::euler(currentXRot, currentYRot, 0);
  transform().setRotation(q);
  if (eng::Camera* weapon = weaponCamera.get()) weapon->transform().setRotation(q);
}

void CameraController::ToggleCursor(bool hide) {
  eng::Input& in = eng::input();
  // The mobile controls play with the mouse as a finger, which a captured pointer would freeze.
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (hide && !(player && player->Inputs.usingMobileInputs)) {
    in.setCursorMode(eng::CursorMode::Locked);
    in.setCursorVisible(false);
  } else {
    in.setCursorMode(eng::CursorMode::Free);
    in.setCursorVisible(true);
  }
}

eng::Routine CameraController::ShakeCamera(float shakeDuration, float shakeAmount, float decreaseFactor) {
  float remaining = shakeDuration;
  while (remaining > 0) {
    eng::Transform& t = transform();
    t.setEulerAngles(t.eulerAngles() + eng::rng().insideUnitSphere() * shakeAmount);
    remaining -= eng::time().delta() * decreaseFactor;
    co_await eng::nextFrame();
  }
}

void CameraController::Headbob(PlayerStates state) {
  if (eng::time().scale() < kBobMinTimeScale || !_cameraHeadBob.enableBobbing) return;
  const std::string_view name = playerStateName(state);
  auto apply = [&](bool unitSpeed) {
    for (const BobState& b : _cameraHeadBob.bobStates)
      if (b.headBobStateName == name)
        transform().setLocalPosition(camPos + _cameraHeadBob.Offset(unitSpeed ? 1.0f : b.speed, b));
  };
  apply(false);
  // Standing still runs the entry a second time at unit speed; that second position stays.
  if (state == PlayerStates::Idle) apply(true);
}
