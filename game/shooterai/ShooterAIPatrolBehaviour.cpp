/*
 * Walks a soldier round its patrol points, or a companion along the path already planned to the
 * player. currentWaypoint is the point being walked to and nextWaypoint the one to leave for
 * afterwards. The wait at a point is shared with the idle behaviour through the manager's delay
 * timer, zeroed here on arrival and counted up there.
 */
#include "shooterai/ShooterAIPatrolBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/ShooterAIStateManager.h"

void ShooterAIPatrolBehaviour::fields(eng::FieldVisitor& v) {
  v("PatrolPath", PatrolPath);
  v("PatrolAnimation", PatrolAnimation);
  v("PatrolDelay", PatrolDelay);
  v("resetPath", resetPath);
}

void ShooterAIPatrolBehaviour::Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator) {
  _stateManager.reset(&manager);
  _shooterAIAgent.reset(agent);
  _animator.reset(animator);
  if (agent) agent->stoppingDistance = kStoppingDistance;
}

void ShooterAIPatrolBehaviour::PatrolTowardsPlayer() {
  ShooterAIStateManager* m = _stateManager.get();
  eng::NavMeshAgent* agent = m ? m->agent() : nullptr;
  if (!agent || !agent->hasPath()) return;
  agent->resume();
  m->blendWalk(PatrolAnimation, shooterai::kLocomotionBlendRate);
}

void ShooterAIPatrolBehaviour::Patrol() {
  ShooterAIStateManager* m = _stateManager.get();
  if (!m || m->currentShooterState != ShooterAIStates::Patrol) return;
  if (m->_AIType == AIType::Companion) {
    // The points are dropped for good: a companion that later becomes an enemy has no patrol to
    // return to.
    PatrolPath.clear();
    PatrolTowardsPlayer();
    return;
  }
  eng::NavMeshAgent* agent = m->agent();
  if (PatrolPath.empty() || !agent) return;
  if (agent->hasPath()) {
    agent->resume();
    m->blendWalk(PatrolAnimation, shooterai::kLocomotionBlendRate);
  }
  // Walking means either distance left on a complete, fresh path or an agent still moving;
  // resetPath overrides both and also skips the wait below.
  const bool walking =
      (agent->remainingDistance() > agent->stoppingDistance && agent->pathStatus() == eng::PathStatus::Complete &&
       !agent->isPathStale() && !resetPath) ||
      (agent->hasPath() && eng::mathx::length(agent->velocity()) > 0 && !resetPath);
  if (!walking && (m->_globalDelayTimer >= PatrolDelay || resetPath)) {
    const eng::SceneObject* next =
        nextWaypoint < static_cast<int>(PatrolPath.size()) ? PatrolPath[static_cast<std::size_t>(nextWaypoint)].get() : nullptr;
    if (!next) return;
    currentWaypoint = nextWaypoint;
    agent->setDestination(next->transform().position());
    // Wraps at the end: three points are visited as 0, 1, 2, 0.
    nextWaypoint = nextWaypoint + 1 < static_cast<int>(PatrolPath.size()) ? nextWaypoint + 1 : 0;
    resetPath = false;
  }
  const eng::SceneObject* current = currentWaypoint < static_cast<int>(PatrolPath.size())
                                        ? PatrolPath[static_cast<std::size_t>(currentWaypoint)].get()
                                        : nullptr;
  // After a departure currentWaypoint already names the new point, so standing near the old one no
  // longer zeroes the timer.
  if (current && eng::mathx::distance(agent->transform().position(), current->transform().position()) <= agent->stoppingDistance)
    m->_globalDelayTimer = 0;
}
