#pragma once
// The death camera: the main camera drifts and rolls into its death pose.
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"

namespace eng {
class Camera;
}  // namespace eng

class DeathVantor {
 public:
  eng::Vec3 cameraPositionOffset{0, 0, 0};
  eng::Vec3 cameraRotationOffset{0, 0, 30};
  float deathDuration = 2;
  bool dismemberWeapon = false;
  float WeaponDismembermentForce = 5;
  bool insideCoroutine = false;

  void fields(eng::FieldVisitor& v);
  /// Moves `camera` to the death pose over deathDuration; insideCoroutine while it runs.
  eng::Routine DeathVantorCoroutine(eng::Camera* camera);
};
