/*
 * Decides what the zombie goes after and walks it there. CanChaseThisTarget weighs a candidate
 * against the tag of the current target and hands an accepted one to claimFood or takeTarget,
 * which store it and set the Chasing state. Chase reads the stored target on each step, steers the
 * agent and picks between turning on the spot and blending the walk. An empty tag stands for no
 * chase, so tag and target are set and cleared together. Initialize must run before any of this.
 */
#include "zombies/ZombieChaseTargetBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "zombies/MorviZombieFood.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

namespace {

bool onFoodLayer(const eng::SceneObject& t) { return t.layer() == eng::project().layer("Food"); }

}  // namespace

void ZombieChaseTargetBehaviour::fields(eng::FieldVisitor& v) {
  v("chaseAnimation", chaseAnimation);
  v("useHeadTrack", useHeadTrack);
}

void ZombieChaseTargetBehaviour::Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent,
                                            eng::Animator* animator) {
  _stateManager.reset(&manager);
  _MorviAgent.reset(agent);
  _animator.reset(animator);
  // Each call creates another marker, so Initialize is meant to run once per zombie.
  eng::SceneObject& marker = manager.scene().create("Last Known Position");
  marker.setLayer(zombies::kDestinationLayer);
  marker.addComponent<eng::SphereCollider>().setTrigger(true);
  marker.tag = "Destination";
  marker.setActive(false);
  lastPlayerPosition.reset(&marker);
}

void ZombieChaseTargetBehaviour::clearChase() {
  currentChasingTargetTag.clear();
  targetPosition.reset();
}

int ZombieChaseTargetBehaviour::priorityOf(const std::string& tag) const {
  int priority = 0;
  if (const MorviZombieStateManager* m = _stateManager.get())
    for (const TargetsToDetect& row : m->sightBehaviour.targetsToDetect)
      if (row.targetTag == tag) priority = row.targetDetectionPriority;
  return priority;
}

void ZombieChaseTargetBehaviour::claimFood(eng::SceneObject& t) {
  MorviZombieStateManager& m = *_stateManager;
  eng::log::info("Started chasing FOOD");
  targetPosition.reset(&t);
  m.setZombieState(ZombieStates::Chasing);
  currentChasingTargetTag = t.tag;
  m.eatingBehaviour.currentFoodSource.reset(&t);
  // Marking the food as taken makes the availability test in CanChaseThisTarget refuse it to other
  // zombies.
  if (auto* food = t.getComponent<MorviZombieFood>()) food->_availability = FoodAvailability::UnAvailable;
}

void ZombieChaseTargetBehaviour::takeTarget(eng::SceneObject& t) {
  MorviZombieStateManager& m = *_stateManager;
  targetPosition.reset(&t);
  m.setZombieState(ZombieStates::Chasing);
  currentChasingTargetTag = t.tag;
  if (m.eatingBehaviour.isEating) m.eatingBehaviour.ExitEatBehaviour();
}

void ZombieChaseTargetBehaviour::CanChaseThisTarget(eng::SceneObject* t) {
  MorviZombieStateManager* m = _stateManager.get();
  if (!m || !t || m->isDead()) return;
  // A candidate with the tag already being chased is refused, even if it is another object, so the
  // zombie does not swap between two targets of one kind.
  if (t->tag == currentChasingTargetTag) return;
  const ZombieEatingBehaviour& eating = m->eatingBehaviour;
  const bool isFood = t->tag == eating.FoodTag;
  MorviZombieFood* food = isFood ? t->getComponent<MorviZombieFood>() : nullptr;
  if (isFood && !food) {
    eng::log::warnOnce("\"" + t->name + "\" is tagged \"" + t->tag + "\" but carries no MorviZombieFood");
    return;
  }
  const bool foodFree = food && food->_availability == FoodAvailability::Available;
  const bool hungry = eating.currentHunger < eating.Hunger;

  // With no chase running, priorities are not consulted: free food is taken if the zombie is
  // hungry, and other candidates are taken unless they lie on the food layer.
  if (currentChasingTargetTag.empty()) {
    if (isFood) {
      if (foodFree && hungry) claimFood(*t);
    } else if (!onFoodLayer(*t)) {
      takeTarget(*t);
    }
    return;
  }

  // Only a strictly higher current priority refuses the newcomer. A current 3 keeps out a 1, but
  // two 3s let the newcomer take over, and so do two unlisted tags, both 0.
  if (priorityOf(currentChasingTargetTag) > priorityOf(t->tag)) {
    eng::log::info("Can't chase : " + t->tag + " because of low priority then : " + currentChasingTargetTag);
    return;
  }
  if (isFood) {
    if (foodFree && hungry) claimFood(*t);
    else eng::log::info("Food is Un Available");
  } else if (!onFoodLayer(*t)) {
    takeTarget(*t);
  }
}

float ZombieChaseTargetBehaviour::GetAngle(eng::Vec3 from, eng::Vec3 to, eng::Vec3 up) const {
  return zombies::signedHeading(from, to, up);
}

void ZombieChaseTargetBehaviour::Chase() {
  MorviZombieStateManager* m = _stateManager.get();
  eng::NavMeshAgent* agent = zombies::liveAgent(_MorviAgent);
  eng::SceneObject* target = targetPosition.get();
  if (!m || !agent || !target) return;
  // A hit or an attack controls the movement in these states; going on would resume the agent that
  // Attack has stopped.
  if (m->currentZombieState == ZombieStates::Hit || m->currentZombieState == ZombieStates::Attacking) return;

  const eng::Vec3 goal = target->transform().position();
  // The destination is set again only when the target has moved, which spares a new path request
  // on each step.
  if (agent->destination() != goal) agent->setDestination(goal);
  if (target == lastPlayerPosition.get() && m->eatingBehaviour.currentFoodSource) m->eatingBehaviour.ExitEatBehaviour();
  agent->resume();

  eng::Animator* animator = _animator.get();
  // While a turn animation plays or an off-mesh link is crossed, the destination stays up to date
  // but turn and walk values are left alone.
  if ((animator && animator->getBool("ZombieIsTurning")) || m->offmeshBehaviour.isTraversing) return;
  const eng::Transform& self = m->transform();
  const float angle = GetAngle(self.forward(), agent->desiredVelocity(), self.up());
  const float limit = m->Locomotion.ChaseAngleThreshold;
  // With a threshold of 60, a heading of 75 sets "ZombieTurn" to 1 and -75 sets it to -1, and the
  // walk blend is skipped for that step. An agent without desired velocity gives 0 and so starts
  // no turn.
  if ((angle > limit || angle < -limit) && m->Locomotion.useTurnOnSpot) {
    if (animator) animator->setInt("ZombieTurn", angle >= 0 ? 1 : -1);
    return;
  }
  m->Locomotion.blendWalk(chaseAnimation, zombies::kLocomotionBlendRate, animator);
}
