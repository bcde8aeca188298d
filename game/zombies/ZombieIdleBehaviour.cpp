/*
 * Holds the zombie in place on each Idle call: the agent is stopped, the shared walk blend is
 * eased towards 0 and the chase is cleared.
 */
#include "zombies/ZombieIdleBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

void ZombieIdleBehaviour::fields(eng::FieldVisitor& v) {
  v("idleTransitionDuration", idleTransitionDuration);
  v("idleAnimation", idleAnimation);
}

void ZombieIdleBehaviour::Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent,
                                     eng::Animator* animator) {
  _stateManager.reset(&manager);
  _MorviAgent.reset(agent);
  _animator.reset(animator);
  if (animator) animator->setFloat("idleAnimation", idleAnimation);
}

void ZombieIdleBehaviour::Idle() {
  MorviZombieStateManager* m = _stateManager.get();
  if (!m) return;
  if (eng::NavMeshAgent* agent = zombies::liveAgent(_MorviAgent)) agent->stop();
  // idleTransitionDuration is passed as the blend's rate, so it is not a time in seconds.
  m->Locomotion.blendWalk(0, idleTransitionDuration, _animator.get());
  if (eng::Animator* a = _animator.get()) a->applyRootMotion = false;
  m->chaseBehaviour.clearChase();
  // Patrol reads and advances this same timer on the manager; here it stops counting once it
  // reaches PatrolDelay.
  if (m->_globalDelayTimer < m->patrolBehaviour.PatrolDelay) m->_globalDelayTimer += eng::time().delta();
}
