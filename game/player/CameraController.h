#pragma once
// The first-person look on the main camera: smoothed yaw and pitch from the mouse, a gamepad or
// the look area, head bob by player state, and camera shake. The weapon camera turns with it.
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "player/PlayerStates.h"
#include "player/UniversalBob.h"
#include "progress/PlayerSettings.h"

namespace eng {
class Camera;
class CharacterController;
}  // namespace eng

class CameraController : public eng::Behaviour {
 public:
  /// Look steps (degrees) beyond this in one frame are taken as broken input and ignored.
  static constexpr float kMaxLookStep = 360;
  /// Touch look moves in pixels; this divisor brings it near the mouse's feel.
  static constexpr float kTouchLookDivisor = 10;

  bool hideCursor = false;
  float lookSensitivity = 5;
  float lookSmoth = 0.1f;
  eng::Ref<eng::Camera> weaponCamera;
  /// Pitch limits (lower, upper) in degrees; positive pitch looks down. A pair listed the other
  /// way round, (upper, lower), gives the same limits.
  eng::Vec2 MinMaxAngle{-65, 65};
  UniversalBob _cameraHeadBob;

  float yRot = 0;
  float xRot = 0;
  float currentYRot = 0;
  float currentXRot = 0;
  float yRotVelocity = 0;
  float xRotVelocity = 0;
  eng::Vec3 camPos{0};
  eng::Ref<eng::CharacterController> charController;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onFrame() override;

  /// true: the pointer is captured for turning without limit and hidden; false: released and shown.
  void ToggleCursor(bool hide);
  /// Jolts the view every frame until shakeDuration has run down at decreaseFactor per second.
  eng::Routine ShakeCamera(float shakeDuration, float shakeAmount, float decreaseFactor);
  /// Places the camera at its bobbed position for `state`.
  void Headbob(PlayerStates state);

 private:
  void look();
  /// Takes the player's saved settings (look per device, invert, field of view) when they changed.
  void applySettings();
  PlayerSettings::Values settings_;
  int settingsRevision_ = -1;
  float designedFieldOfView_ = 0;
  bool fieldOfViewSet_ = false;
};
