/*
 * Runs a zombie as a state machine. Waking connects the behaviours to the agent and animator and
 * starts the search and hunger routines. A physics step handles the hit freeze first, then
 * IdentifyStates picks a state and SetState runs it; trigger contacts can change the state between
 * steps. The animator callbacks pass the walking pace to the agent and aim the head. Hits arrive
 * through the receiver at the end and go to ZombieHealthStats, except for a killing blast, which
 * goes straight to the ragdoll death.
 */
#include "zombies/MorviZombieStateManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "hud/gc_Minimap.h"
#include "level/GameControllerScript.h"
#include "zombies/SpawnHelper.h"
#include "zombies/ZombieConventions.h"
#include "zombies/ZombieHead.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(MorviZombieStateManager);
ENG_OPERATION(MorviZombieStateManager, SetState);
ENG_OPERATION(MorviZombieStateManager, TraverseOffMesh);
ENG_OPERATION(MorviZombieStateManager, OnDestinationReached);
ENG_OPERATION(MorviZombieStateManager, Die);

void MorviZombieStateManager::fields(eng::FieldVisitor& v) {
  v("currentZombieState", currentZombieState);
  v("Locomotion", Locomotion);
  v("idleBehaviour", idleBehaviour);
  v("patrolBehaviour", patrolBehaviour);
  v("sightBehaviour", sightBehaviour);
  v("chaseBehaviour", chaseBehaviour);
  v("attackBehaviour", attackBehaviour);
  v("eatingBehaviour", eatingBehaviour);
  v("offmeshBehaviour", offmeshBehaviour);
  v("drawGizmos", drawGizmos);
  v("ZombieHealthStats", ZombieHealthStats);
  v("ZombieSFX", ZombieSFX);
  v("locomotionToggle", locomotionToggle);
  v("idleToggle", idleToggle);
  v("patrolToggle", patrolToggle);
  v("sightToggle", sightToggle);
  v("chaseToggle", chaseToggle);
  v("attackToggle", attackToggle);
  v("healthToggle", healthToggle);
  v("zSFXToggle", zSFXToggle);
  v("gizmoToggle", gizmoToggle);
  v("eatingToggle", eatingToggle);
  v("offmeshToggle", offmeshToggle);
}

bool MorviZombieStateManager::carriesSpawnHelper() const { return object().getComponent<SpawnHelper>() != nullptr; }

void MorviZombieStateManager::onWake() {
  // The tag is set here whatever the scene gave the object, because damage regions and food
  // recognise zombies by it.
  object().tag = "MorviZombie";
  auto* agent = object().getComponent<eng::NavMeshAgent>();
  auto* animator = object().getComponent<eng::Animator>();
  if (!agent) eng::log::warnOnce("Zombie \"" + object().name + "\" has no NavMeshAgent: it stands still");
  if (!animator) eng::log::warnOnce("Zombie \"" + object().name + "\" has no Animator");
  Locomotion.MorviAgent.reset(agent);
  _animator.reset(animator);
  if (animator) animator->setBool("LocomotionMirror", Locomotion.mirrorLocomotion);

  idleBehaviour.Initialize(*this, agent, animator);
  patrolBehaviour.Initialize(*this, agent, animator);
  chaseBehaviour.Initialize(*this, agent, animator);
  attackBehaviour.Initialize(*this, agent, animator);
  eatingBehaviour.Initialize(*this, agent, animator);
  offmeshBehaviour.Initialize(*this, agent, animator);

  startRoutine(sightBehaviour.SearchTargetsCoroutine(), "SearchTargetsCoroutine");
  sightBehaviour._stateManager.reset(this);
  sightBehaviour.CreateSensorTrigger();
  startRoutine(attackBehaviour.SearchAttackTargetsCoroutine(), "SearchAttackTargetsCoroutine");

  ZombieHealthStats.Initialize(*this, agent, animator);
  ZombieSFX.Initialize(object());
  startRoutine(eatingBehaviour.DepleteHunger(), "DepleteHunger");

  if (auto* wave = object().getComponent<SpawnHelper>()) {
    // A zombie with a SpawnHelper has its target from the start and need not find one by sight or
    // sound.
    chaseBehaviour.targetPosition = wave->Target;
    if (gc_Minimap* minimap = gc_Minimap::Instance.get()) minimap->AttachMinimapIconManually(transform());
  }

  prepareRagdoll();
  for (eng::Collider* c : object().getComponentsInChildren<eng::Collider>(true)) AllColliders.emplace_back(c);
  JoinLevel(scene());
}

const eng::Collider* MorviZombieStateManager::enemyHead() const {
  auto* head = object().getComponentInChildren<ZombieHead>();
  return head ? head->object().getComponent<eng::Collider>() : nullptr;
}

// Holds the ragdoll back while the zombie lives: the child bodies become kinematic and their
// colliders are disabled, so physics does not pull the limbs away from the animation. The bodies
// are kept in AllChildRBodies. The root's own body is left out, since it belongs to the living
// zombie and not to a limb.
void MorviZombieStateManager::prepareRagdoll() {
  for (eng::RigidBody* body : object().getComponentsInChildren<eng::RigidBody>(true)) {
    if (&body->object() == &object()) continue;
    AllChildRBodies.emplace_back(body);
    body->setKinematic(true);
    if (auto* collider = body->object().getComponent<eng::Collider>()) collider->setEnabled(false);
  }
}

void MorviZombieStateManager::setZombieState(ZombieStates s) {
  // Death is final: a late trigger contact or routine that asks for another state through this
  // method is ignored.
  if (dead_) return;
  currentZombieState = s;
}

void MorviZombieStateManager::onPhysicsStep() {
  if (currentZombieState == ZombieStates::Die || !zombies::liveAgent(Locomotion.MorviAgent)) return;
  // This has to run before the check below, which reads the flags it sets. During the freeze and
  // its cooldown no state is chosen or run, and the zombie later goes on from the state it was in.
  ZombieHealthStats.ZombieGotHit();
  if (ZombieHealthStats.DisableMotion || ZombieHealthStats.cooldown) return;
  IdentifyStates();
  SetState();
}

void MorviZombieStateManager::SetState() {
  runStateBehaviour();
  drawGizmos.drawAgentPath(zombies::liveAgent(Locomotion.MorviAgent));
}

void MorviZombieStateManager::runStateBehaviour() {
  switch (currentZombieState) {
    case ZombieStates::Idle: idleBehaviour.Idle(); break;
    case ZombieStates::Patrolling: patrolBehaviour.Patrol(); break;
    case ZombieStates::Chasing: chaseBehaviour.Chase(); break;
    case ZombieStates::Attacking: attackBehaviour.Attack(); break;
    case ZombieStates::Eating: eatingBehaviour.Eat(); break;
    case ZombieStates::Hit:
    case ZombieStates::Die: break;
  }
}

// Chooses among Idle, Patrolling and Chasing. The early returns go from the strongest claim to the
// weakest: an attack on a barricade, attacking or eating, an off-mesh link, a chase under way, a
// wave target, and last the patrol delay.
void MorviZombieStateManager::IdentifyStates() {
  eng::NavMeshAgent* agent = zombies::liveAgent(Locomotion.MorviAgent);
  if (!agent || attackBehaviour.isAttackingBarricades) return;
  // These two states are never left from here; something else has to end them.
  if (currentZombieState == ZombieStates::Attacking || currentZombieState == ZombieStates::Eating) return;
  if (agent->isOnOffMeshLink()) {
    TraverseOffMesh();
    return;
  }
  // A chase is kept in both cases. During a traversal Idle is kept as well, so only a patrolling
  // zombie can get a new state then.
  if (offmeshBehaviour.isTraversing ? currentZombieState != ZombieStates::Patrolling
                                    : currentZombieState == ZombieStates::Chasing)
    return;
  if (auto* wave = object().getComponent<SpawnHelper>(); wave && !attackBehaviour.Barricade) {
    chaseBehaviour.targetPosition = wave->Target;
    setZombieState(ZombieStates::Chasing);
    return;
  }
  // After a destination is reached the timer is 0, so with a PatrolDelay of 5 the zombie idles
  // until the timer passes 5. At exactly 5 the state stays as it is.
  if (_globalDelayTimer < patrolBehaviour.PatrolDelay) setZombieState(ZombieStates::Idle);
  else if (_globalDelayTimer > patrolBehaviour.PatrolDelay) setZombieState(ZombieStates::Patrolling);
}

void MorviZombieStateManager::TraverseOffMesh() {
  // Physics steps keep calling this for as long as the agent is on the link, so without the flag
  // each of them could start another traversal.
  if (!offmeshBehaviour.hasTraversed) startRoutine(offmeshBehaviour.TraverseOffmesh(), "TraverseOffmesh");
}

void MorviZombieStateManager::onRootMotion() {
  eng::NavMeshAgent* agent = zombies::liveAgent(Locomotion.MorviAgent);
  eng::Animator* animator = _animator.get();
  if (!agent || !animator) return;
  if (currentZombieState != ZombieStates::Patrolling && currentZombieState != ZombieStates::Chasing) return;
  if (animator->getBool("ZombieIsTurning")) {
    // A turn on the spot has hardly any root displacement to measure, so a fixed speed is used
    // instead.
    agent->speed = kTurningSpeed;
    return;
  }
  animator->applyRootMotion = true;
  // The walk's own pace drives the agent; the displacement itself is not applied.
  const float dt = eng::time().delta();
  // A zero frame time would make the division below meaningless. Otherwise a displacement of 0.03
  // in 0.02 seconds gives a speed of 1.5.
  if (dt <= 0) return;
  const float speed = glm::length(animator->deltaPosition() / dt);
  if (std::isfinite(speed)) agent->speed = speed;
}

void MorviZombieStateManager::onIK(int) {
  if (currentZombieState != ZombieStates::Attacking && currentZombieState != ZombieStates::Chasing) return;
  eng::SceneObject* target = chaseBehaviour.targetPosition.get();
  eng::Animator* animator = _animator.get();
  if (!target || !chaseBehaviour.useHeadTrack || !animator) return;
  // The point is raised above the target's origin by kHeadLookHeight, so the zombie does not stare
  // at its feet.
  animator->setLookAtPosition(target->transform().position() + eng::kUp * kHeadLookHeight);
  animator->setLookAtWeight(1);
}

void MorviZombieStateManager::onTriggerEnter(eng::Collider& other) {
  // Wave zombies and those breaking a barricade keep their goal whatever they touch.
  if (attackBehaviour.isAttackingBarricades || carriesSpawnHelper()) return;
  eng::SceneObject& o = other.object();
  const std::string& chased = chaseBehaviour.currentChasingTargetTag;
  if (o.compareTag("AwarenessTrigger")) {
    // A zombie already after the player or a noise is not drawn away by another noise.
    if (chased == "Player" || chased == "AwarenessTrigger") return;
    chaseBehaviour.CanChaseThisTarget(&o);
  }
  // A zombie with a food source walks through destinations, as stopping there would end its way to
  // the food.
  if (o.compareTag("Destination") && !eatingBehaviour.currentFoodSource) OnDestinationReached();
  if (&o == eatingBehaviour.currentFoodSource.get()) setZombieState(ZombieStates::Eating);
}

void MorviZombieStateManager::onTriggerExit(eng::Collider& other) { SetLastPlayerPositionVector(&other.object()); }

// Turns a lost chase into a walk to where the target was last: the marker is moved to that spot
// and becomes the new target. It applies only when the leaving object is a player or a noise and
// the zombie was chasing one of these.
void MorviZombieStateManager::SetLastPlayerPositionVector(eng::SceneObject* p) {
  eng::SceneObject* marker = chaseBehaviour.lastPlayerPosition.get();
  if (!marker || marker->destroyRequested() || !p) return;
  if (!p->compareTag("Player") && !p->compareTag("AwarenessTrigger")) return;
  std::string& chased = chaseBehaviour.currentChasingTargetTag;
  if (chased != "Player" && chased != "AwarenessTrigger") return;
  // This clears the chase behaviour's own tag through the reference, which lets the next noise
  // attract the zombie again.
  chased.clear();
  marker->transform().setPosition(p->transform().position());
  chaseBehaviour.targetPosition.reset(marker);
  marker->setActive(true);
}

void MorviZombieStateManager::OnDestinationReached() {
  if (eng::NavMeshAgent* agent = zombies::liveAgent(Locomotion.MorviAgent)) agent->stop();
  // The reset makes IdentifyStates choose Idle until the patrol delay has passed again. Setting
  // Idle below is also what releases a chase, which IdentifyStates would otherwise keep.
  _globalDelayTimer = 0;
  if (eng::SceneObject* marker = chaseBehaviour.lastPlayerPosition.get()) marker->setActive(false);
  patrolBehaviour.resetPath = true;
  setZombieState(ZombieStates::Idle);
}

namespace {

// A blast that kills throws the body as a ragdoll from the blast's centre, whatever death the
// zombie would otherwise play.
void takeZombieHit(MorviZombieStateManager& zombie, const Hit& hit) {
  MorviZombieHealth& health = zombie.ZombieHealthStats;
  // The outcome is worked out before any health is taken: at 50 health a blast of 60 leaves -10
  // and throws the body, while at 100 it leaves 40 and counts as an ordinary hit.
  if (hit.kind == HitKind::Blast && !zombie.isDead() && health.CurrentHealth - hit.damage <= 0) {
    // Health is lowered directly because onDamage would start the death set in _DeathType, and the
    // zombie must die only once. The bar's glide and the hurt sound are skipped with it.
    health.CurrentHealth -= hit.damage;
    zombie.PerformRagdollDeath(MorviZombieHealth::kRagdollForce, hit.point, MorviZombieHealth::kRagdollRadius);
    return;
  }
  health.onDamage(hit.damage);
}

// Looks for the component and not the tag, so a bone that merely carries the zombie's tag does not
// count.
bool isZombie(const eng::SceneObject& o) { return o.getComponent<MorviZombieStateManager>() != nullptr; }

}  // namespace

ZED_HIT_RECEIVER({.name = "MorviZombieStateManager", .tag = "MorviZombie", .order = 20, .receive = &HitReceivers::ReceiveOn<MorviZombieStateManager, &takeZombieHit>,
                  .isAutoFireTarget = &isZombie});
