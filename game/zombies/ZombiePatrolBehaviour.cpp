/*
 * Walks the zombie round its waypoints in a loop, one Patrol call per step. Each call first steers
 * along the current path, either turning on the spot or blending the walk, and then decides
 * whether the next waypoint is due. That needs the zombie to have arrived and the manager's delay
 * timer to have reached PatrolDelay; resetPath skips both conditions.
 */
#include "zombies/ZombiePatrolBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/WaypointsPath.h"
#include "zombies/ZombieConventions.h"

void ZombiePatrolBehaviour::fields(eng::FieldVisitor& v) {
  v("PatrolPath", PatrolPath);
  v("PatrolAnimation", PatrolAnimation);
  v("PatrolDelay", PatrolDelay);
}

void ZombiePatrolBehaviour::Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent,
                                       eng::Animator* animator) {
  _stateManager.reset(&manager);
  _MorviAgent.reset(agent);
  _animator.reset(animator);
}

float ZombiePatrolBehaviour::GetAngle(eng::Vec3 from, eng::Vec3 to, eng::Vec3 up) const {
  return zombies::signedHeading(from, to, up);
}

void ZombiePatrolBehaviour::Patrol() {
  MorviZombieStateManager* m = _stateManager.get();
  eng::NavMeshAgent* agent = zombies::liveAgent(_MorviAgent);
  if (!m || !agent || m->currentZombieState != ZombieStates::Patrolling) return;
  WaypointsPath* path = PatrolPath.get();
  if (!path || path->waypoints.empty()) {
    eng::log::warnOnce("A zombie without a patrol path stands where it is");
    return;
  }
  eng::Animator* animator = _animator.get();

  if (agent->hasPath()) {
    agent->resume();
    const bool turning = animator && animator->getBool("ZombieIsTurning");
    if (!turning && !m->offmeshBehaviour.isTraversing) {
      const eng::Transform& t = m->transform();
      const float angle = GetAngle(t.forward(), agent->desiredVelocity(), t.up());
      // With a threshold of 65, a heading of 80 sets ZombieTurn to 1 and -80 sets it to -1, while
      // 40 keeps walking. With useTurnOnSpot off, large angles walk as well.
      const bool large = angle > m->Locomotion.PatrolAngleThreshold || angle < -m->Locomotion.PatrolAngleThreshold;
      if (large && m->Locomotion.useTurnOnSpot) {
        if (animator) animator->setInt("ZombieTurn", angle >= 0 ? 1 : -1);
      } else {
        m->Locomotion.blendWalk(PatrolAnimation, zombies::kLocomotionBlendRate, animator);
      }
    }
  }

  // Still walking, or still slowing down at the point.
  if (agent->remainingDistance() > agent->stoppingDistance && agent->pathStatus() == eng::PathStatus::Complete &&
      !agent->isPathStale() && !resetPath)
    return;
  if (agent->hasPath() && agent->velocity() != eng::Vec3(0) && !resetPath) return;

  if (m->_globalDelayTimer >= PatrolDelay || resetPath) {
    const int count = static_cast<int>(path->waypoints.size());
    // The index is checked again on each use, so a path with fewer waypoints restarts at 0.
    if (nextWaypoint < 0 || nextWaypoint >= count) nextWaypoint = 0;
    currentWaypoint = nextWaypoint;
    // An empty waypoint slot sets no destination, yet the index still moves on, so the patrol does
    // not stay stuck on it.
    if (eng::SceneObject* point = path->waypoints[static_cast<std::size_t>(currentWaypoint)].get())
      agent->setDestination(point->transform().position());
    // Three waypoints are visited as 0, 1, 2, 0.
    nextWaypoint = nextWaypoint < count - 1 ? nextWaypoint + 1 : 0;
    resetPath = false;
  } else {
    m->_globalDelayTimer += eng::time().delta();
  }
}
