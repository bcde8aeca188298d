/*
 * Keeps a companion near the player by steering its agent to his position and switching between
 * Patrol, while the way left is longer than PlayerDistance, and Idle, once it is not. The walking
 * itself is left to the patrol behaviour. A zombie in the attack slot suspends the following, as
 * does death.
 */
#include "shooterai/ShooterAICompanionBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIStateManager.h"

void ShooterAICompanionBehaviour::fields(eng::FieldVisitor& v) {
  v("PlayerDistance", PlayerDistance);
  v("FollowAnimation", FollowAnimation);
  v("AllowDamageFromPlayer", AllowDamageFromPlayer);
}

void ShooterAICompanionBehaviour::Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent,
                                             eng::Animator* animator) {
  _stateManager.reset(&manager);
  _shooterAIAgent.reset(agent);
  _animator.reset(animator);
}

void ShooterAICompanionBehaviour::FollowPlayer() {
  ShooterAIStateManager* m = _stateManager.get();
  if (!m || m->AttackBehaviour.Zombie || m->currentShooterState == ShooterAIStates::Die) return;
  eng::NavMeshAgent* agent = m->agent();
  const VantorFPSController* player = m->followedPlayer();
  if (!agent || !player) return;
  const eng::Vec3 at = player->transform().position();
  // A new path only once the player has moved on a little: planning one every step costs for nothing.
  if (!agent->hasPath() || eng::mathx::distance(agent->destination(), at) > kRepathDistance) agent->setDestination(at);
  m->PatrolBehaviour.PatrolAnimation = FollowAnimation;
  // Replaces the stopping distance the patrol behaviour set at start, and must come before the
  // comparison below, which reads it back.
  agent->stoppingDistance = PlayerDistance;
  if (agent->remainingDistance() <= agent->stoppingDistance) {
    m->faceTowards(at);
    m->setState(ShooterAIStates::Idle);
    if (m->AimIK.DebugAimIK) m->_AIType = AIType::Enemy;
  } else {
    m->setState(ShooterAIStates::Patrol);
  }
}
