/*
 * Holds one chase target at a time and walks the soldier's agent to it. CanChaseThisTarget takes a
 * target, moves the soldier into Chase and records the target's tag as the sign that the slot is
 * taken; Chase then steers to the target step by step. Initialize has to run first, since both do
 * nothing without the manager it stores.
 */
#include "shooterai/ShooterAIChaseBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/ShooterAIStateManager.h"

namespace {
constexpr std::string_view kMarkerName = "Last Known Position";
constexpr std::string_view kDestinationTag = "Destination";
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

void ShooterAIChaseBehaviour::fields(eng::FieldVisitor& v) {
  v("currentChasingTargetTag", currentChasingTargetTag);
  v("chaseAnimation", chaseAnimation);
  v("useHeadTrack", useHeadTrack);
}

void ShooterAIChaseBehaviour::Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator) {
  _stateManager.reset(&manager);
  _shooterAIAgent.reset(agent);
  _animator.reset(animator);
  eng::SceneObject& marker = manager.scene().create(std::string(kMarkerName));
  marker.setLayer(shooterai::kDestinationLayer);
  marker.tag = std::string(kDestinationTag);
  marker.addComponent<eng::SphereCollider>().setTrigger(true);
  marker.setActive(false);
  lastPlayerPosition.reset(&marker);
}

void ShooterAIChaseBehaviour::CanChaseThisTarget(eng::SceneObject* t) {
  ShooterAIStateManager* m = _stateManager.get();
  // A free slot has an empty tag, so this also turns away an untagged object, whose tag could not
  // mark the slot as taken.
  if (!m || !t || t->tag == currentChasingTargetTag) return;
  if (m->_AIType == AIType::Companion && t->compareTag(kPlayerTag)) return;
  if (!currentChasingTargetTag.empty()) return;
  targetPosition.reset(t);
  m->setState(ShooterAIStates::Chase);
  currentChasingTargetTag = t->tag;
}

void ShooterAIChaseBehaviour::Chase() {
  ShooterAIStateManager* m = _stateManager.get();
  eng::NavMeshAgent* agent = m ? m->agent() : nullptr;
  if (!agent) return;
  // A soldier that is hit or firing gets no new destination here, but keeps its target for later
  // steps.
  if (m->currentShooterState == ShooterAIStates::Hit || m->currentShooterState == ShooterAIStates::Firing) return;
  const eng::SceneObject* target = targetPosition.get();
  if (!target) {
    m->setState(ShooterAIStates::Idle);
    return;
  }
  const eng::Vec3 at = target->transform().position();
  // Setting the same destination again is skipped, so a target that stands still causes no new
  // path request.
  if (agent->destination() != at) agent->setDestination(at);
  agent->resume();
  m->blendWalk(chaseAnimation, shooterai::kLocomotionBlendRate);
}
