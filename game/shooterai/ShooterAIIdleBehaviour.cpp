/*
 * Holds a soldier still: an idle step stops the agent, lets the walk blend run down and advances
 * the manager's delay timer, which the patrol reads before leaving for its next point.
 */
#include "shooterai/ShooterAIIdleBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "shooterai/ShooterAIStateManager.h"

void ShooterAIIdleBehaviour::fields(eng::FieldVisitor& v) {
  v("idleTransitionDuration", idleTransitionDuration);
  v("idleAnimation", idleAnimation);
}

void ShooterAIIdleBehaviour::Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator) {
  _stateManager.reset(&manager);
  _shooterAIAgent.reset(agent);
  _animator.reset(animator);
  if (animator) animator->setFloat("Vertical", 0);
}

void ShooterAIIdleBehaviour::Idle() {
  ShooterAIStateManager* m = _stateManager.get();
  if (!m) return;
  const float dt = eng::time().delta();
  if (eng::NavMeshAgent* agent = m->agent()) agent->stop();
  m->blendWalk(0, idleTransitionDuration);
  if (eng::Animator* animator = _animator.get()) animator->applyRootMotion = false;
  // Counting ends once PatrolDelay is reached; the patrol sets the timer back to 0 at a waypoint.
  if (m->_globalDelayTimer < m->PatrolBehaviour.PatrolDelay) m->_globalDelayTimer += dt;
}
