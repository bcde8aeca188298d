#pragma once
// What a turret sees: a scan every `SearchIterationTime` seconds for colliders on the target
// layers within `Range` of the gun, inside the gun's view cone and in clear view. Tags play no
// part; the last such collider of a scan becomes the turret's target.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"

namespace eng {
class Collider;
class SceneObject;
}
class Turret;

class TurretAI {
 public:
  eng::Ref<eng::SceneObject> TurretGun;
  eng::Ref<Turret> turret;
  /// Sensing radius (m).
  float Range = 10;
  /// Full field-of-view angle (degrees).
  float Angle = 0;
  float SearchIterationTime = 0.25f;
  eng::LayerMask targetMask = 9;
  eng::LayerMask obstacleMask = 10;

  void fields(eng::FieldVisitor& v);
  void InitializeTurretAI(eng::SceneObject* gun, Turret& owner);
  /// The scan routine: forever, wait `SearchIterationTime` seconds, then scan.
  eng::Routine SearchTargetsCoroutine();
  /// One scan: empties the turret's Target, then sets Target and cachedTarget to what it sees.
  void SearchVisibleTarget();
  /// Horizontal unit vector at `angle` degrees (plus the gun's yaw unless global). For drawing
  /// the view cone.
  static eng::Vec3 DirFromAngle(float angle, bool isAngleGlobal, const eng::SceneObject* gun);

 private:
  /// The colliders of the last scan (kept: a scan every step allocates nothing).
  std::vector<eng::Collider*> inRange_;
};
