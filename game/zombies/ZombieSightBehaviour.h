#pragma once
// What a zombie sees: a scan every `SearchIterationTime` seconds for colliders within `Range`,
// inside the view cone and in clear view, each offered to the chase as a candidate. Also owns
// the "Sensor Trigger" sphere through which the zombie hears noises.
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "zombies/TargetsToDetect.h"

namespace eng {
class Collider;
class SceneObject;
}
class MorviZombieStateManager;

class ZombieSightBehaviour {
 public:
  std::vector<TargetsToDetect> targetsToDetect;
  float Range = 10;
  float Angle = 0;
  float SearchIterationTime = 0.25f;
  eng::LayerMask targetMask = 0;
  eng::LayerMask obstacleMask = 0;
  std::vector<eng::Ref<eng::SceneObject>> visibleTargets;
  eng::Ref<MorviZombieStateManager> _stateManager;

  void fields(eng::FieldVisitor& v);
  /// Creates the "Sensor Trigger" child sphere of radius `Range` on layer 12.
  void CreateSensorTrigger();
  /// The sight routine: forever, wait `SearchIterationTime` seconds, then scan.
  eng::Routine SearchTargetsCoroutine();
  /// One scan.
  void SearchVisibleTarget();
  /// Horizontal unit vector at `angle` degrees (plus the zombie's yaw unless global); zero
  /// without a state manager. For drawing the view cone.
  eng::Vec3 DirFromAngle(float angle, bool isAngleGlobal) const;
  /// The mesh point nearest `fromPos` plus a random offset within `randomRange`, `fromPos`
  /// itself when no mesh point is that close. The mesh has one area, so `layerMask` selects nothing.
  eng::Vec3 RandomNavmeshPoint(eng::Vec3 fromPos, float randomRange, int layerMask) const;

 private:
  /// The colliders of the last scan (kept: a scan every step allocates nothing).
  std::vector<eng::Collider*> inRange_;
};
