#pragma once
// What a soldier sees: a scan every `SearchIterationTime` seconds for targets within `Range`, in
// its view cone and in clear view, each offered to the chase; a hidden player sends it to his last
// known position. Also owns the "Sensor Trigger" sphere through which the soldier hears noises.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class Collider;
}
class ShooterAIStateManager;

class ShooterAISightBehaviour {
 public:
  /// Sight radius (m); also the sensor's and the firing noise's radius.
  float Range = 10;
  /// Full field-of-view angle (degrees).
  float Angle = 0;
  float SearchIterationTime = 0.25f;
  eng::LayerMask targetMask = 0;
  eng::LayerMask obstacleMask = 0;
  std::vector<eng::Ref<eng::SceneObject>> visibleTargets;
  eng::Ref<ShooterAIStateManager> _stateManager;

  void fields(eng::FieldVisitor& v);
  /// The "Sensor Trigger" child sphere of radius `Range` on the "ShooterAISensor" layer.
  void CreateSensorTrigger();
  /// The sight routine: forever, wait `SearchIterationTime` seconds, then scan.
  eng::Routine SearchTargetsCoroutine();
  /// One scan.
  void SearchVisibleTarget();
  /// Horizontal unit vector at `angle` degrees (plus the soldier's yaw unless global); zero without
  /// a manager. For drawing the view cone.
  eng::Vec3 DirFromAngle(float angle, bool isAngleGlobal) const;

 private:
  /// The colliders of the last scan (kept: a scan every step allocates nothing).
  std::vector<eng::Collider*> inRange_;
};
