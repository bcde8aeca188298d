#pragma once
// A soldier's aiming pose: the left-hand grips on the rifle and the "Spine Bone IK" pivot whose
// rotation bends the spine towards the target while it fires.
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class ShooterAIStateManager;

class ShooterAIAimIK {
 public:
  eng::Ref<eng::SceneObject> SpineTransform;
  /// Left-hand grip outside firing; without it the soldier gets no inverse kinematics.
  eng::Ref<eng::SceneObject> LeftHandIK;
  /// Left-hand grip while firing.
  eng::Ref<eng::SceneObject> LeftHandAimIK;
  /// Aim debugging: always able to shoot, shots deal no damage.
  bool DebugAimIK = false;
  float AimSpineOffset_X = 0;
  float AimSpineOffset_Y = 0;
  float AimSpineOffset_Z = 0;
  eng::Ref<ShooterAIStateManager> _stateManager;

  void fields(eng::FieldVisitor& v);
  /// Creates the "Spine Bone IK" pivot under the soldier.
  void Initialize(ShooterAIStateManager& manager);
};
