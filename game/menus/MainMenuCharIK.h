#pragma once
// The character on the save-slot main menu: dragging turns it about the up axis, it swings back
// to its rest pose 2 s after release, looks at the camera while facing roughly forwards, and
// rests its left hand on the weapon.
#include "engine/core/Types.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class SceneObject;
class Transform;
}  // namespace eng

class MainMenuCharIK : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> LeftHandIK;
  float degreesPerSecond = 90;
  bool enableIK = true;
  eng::Ref<eng::Animator> anim;
  bool canRotate = false;
  /// The rest pose (taken when first enabled).
  eng::Quat _rot{0, 0, 0, 0};
  /// The current yaw in degrees.
  float mainRotationDelta = 0;
  float LookatWeight = 0;

  /// Seconds after release before the swing back, and the swing's length.
  static constexpr double kReturnDelay = 2;
  static constexpr float kReturnSeconds = 1;
  /// Yaw either side of the rest yaw within which the character looks at the camera fully.
  static constexpr float kLookYawRange = 60;
  static constexpr float kLookAwayWeight = 0.25f;
  /// Largest change of the look weight per pass.
  static constexpr float kLookWeightStep = 0.025f;
  static constexpr float kDegreesToRadians = 0.0174533f;

  void fields(eng::FieldVisitor& v) override;
  void onEnabled() override;
  void onFirstFrame() override;
  void onIK(int layer) override;

  /// A drag on `source` (an object with PointerEvents) turns the character by its movement.
  void OnCharacterDrag(eng::SceneObject* source);
  /// Turns by a horizontal pointer movement of `deltaX` pixels.
  void Rotate(float deltaX);
  /// Cancels a pending swing back.
  void OnCharacterPress();
  /// Schedules the swing back.
  void OnCharacterRelease();
  eng::Routine RotateBackToOriginal();

 private:
  float restYaw() const;
};
