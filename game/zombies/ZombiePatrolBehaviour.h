#pragma once
// Walking a designer-made path point by point, standing `PatrolDelay` seconds at each point.
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
}
class MorviZombieStateManager;
class WaypointsPath;

class ZombiePatrolBehaviour {
 public:
  eng::Ref<WaypointsPath> PatrolPath;
  float PatrolAnimation = 1;
  float PatrolDelay = 3;
  bool resetPath = false;
  int currentWaypoint = 0;
  int nextWaypoint = 0;
  eng::Ref<MorviZombieStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _MorviAgent;

  void fields(eng::FieldVisitor& v);
  void Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// The physics step of `Patrolling`.
  void Patrol();
  /// Signed degrees from `from` to `to` about `up`; positive to the right, 0 for a zero `to`.
  float GetAngle(eng::Vec3 from, eng::Vec3 to, eng::Vec3 up) const;
};
