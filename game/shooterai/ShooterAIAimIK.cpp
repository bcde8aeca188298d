/*
 * Registers the aiming settings and, in Initialize, makes the pivot that the attack behaviour
 * later rotates. Each call creates another pivot, so it belongs once in a soldier's setup.
 */
#include "shooterai/ShooterAIAimIK.h"

#include "engine/scene/Scene.h"
#include "shooterai/ShooterAIStateManager.h"

void ShooterAIAimIK::fields(eng::FieldVisitor& v) {
  v("LeftHandIK", LeftHandIK);
  v("LeftHandAimIK", LeftHandAimIK);
  v("DebugAimIK", DebugAimIK);
  v("AimSpineOffset_X", AimSpineOffset_X);
  v("AimSpineOffset_Y", AimSpineOffset_Y);
  v("AimSpineOffset_Z", AimSpineOffset_Z);
}

void ShooterAIAimIK::Initialize(ShooterAIStateManager& manager) {
  _stateManager.reset(&manager);
  eng::SceneObject& pivot = manager.scene().create("Spine Bone IK", &manager.transform());
  // The pivot starts at the soldier's origin, unrotated.
  pivot.transform().setLocalPosition(eng::Vec3(0));
  pivot.transform().setLocalRotation(eng::kIdentity);
  SpineTransform.reset(&pivot);
}
