/*
 * Runs a soldier as a state machine stepped by physics. onFirstFrame hands this object to the
 * behaviour objects it initialises; each onPhysicsStep then lets Health go first, picks a state in
 * IdentifyStates and runs it in SetState. The parts share data through this class, mainly
 * currentShooterState, the target slots of AttackBehaviour and the targetPosition of
 * ChaseBehaviour. Trigger callbacks turn noises and markers into chases or end them, while
 * onRootMotion and onIK derive speed and pose. Die is final: setState refuses to leave it and the
 * physics step then does nothing.
 */
#include "shooterai/ShooterAIStateManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "hud/gc_Minimap.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "player/VantorFPSController.h"
#include "shooterai/Turret.h"
#include "zombies/MorviZombieStateManager.h"
#include "weapons/HitReceivers.h"
#include "world/Healthbar.h"

ENG_COMPONENT(ShooterAIStateManager);
ENG_OPERATION(ShooterAIStateManager, SetState);
ENG_OPERATION(ShooterAIStateManager, OnDestinationReached);
ENG_OPERATION(ShooterAIStateManager, Die);

namespace {
constexpr std::string_view kSoldierTag = "ShooterAI";
constexpr std::string_view kMinimapIcon = "MinimapIcon";
}  // namespace

// _animator, _shooterAIAgent and _globalDelayTimer are not visited: onWake looks up the first two
// and the timer starts at 0.
void ShooterAIStateManager::fields(eng::FieldVisitor& v) {
  v("currentShooterState", currentShooterState);
  v("_AIType", _AIType);
  v("Player", Player);
  v("walkAnimation", walkAnimation);
  v("CompanionBehaviour", CompanionBehaviour);
  v("IdleBehaviour", IdleBehaviour);
  v("PatrolBehaviour", PatrolBehaviour);
  v("ChaseBehaviour", ChaseBehaviour);
  v("SightBehaviour", SightBehaviour);
  v("AttackBehaviour", AttackBehaviour);
  v("WeaponBehaviour", WeaponBehaviour);
  v("Health", Health);
  v("AimIK", AimIK);
  v("DrawGizmosBehaviour", DrawGizmosBehaviour);
  v("setHandsIK", setHandsIK);
  v("OnDeath", OnDeath);
  v("tabCount1", tabCount1);
  v("tabCount2", tabCount2);
  v("tabCount3", tabCount3);
  v("tabName", tabName);
}

// Either lookup may find nothing, so later code tests both references before using them.
void ShooterAIStateManager::onWake() {
  object().tag = std::string(kSoldierTag);
  _animator.reset(object().getComponent<eng::Animator>());
  _shooterAIAgent.reset(object().getComponent<eng::NavMeshAgent>());
}

void ShooterAIStateManager::warnMissing() {
  const std::string who = "Soldier \"" + object().name + "\"";
  if (!_shooterAIAgent) eng::log::warnOnce(who + " has no NavMeshAgent: it neither walks nor fights");
  if (!_animator) eng::log::warnOnce(who + " has no Animator: it is not animated");
  if (!WeaponBehaviour.muzzleLocation) eng::log::warnOnce(who + " has no muzzleLocation: its shots start at its feet");
  if (SightBehaviour.targetMask == 0) eng::log::warnOnce(who + " has no sight targetMask: it sees nobody");
  if (AttackBehaviour.targetMask == 0) eng::log::warnOnce(who + " has no attack targetMask: it shoots at nobody");
}

// Runs after onWake because the behaviour objects receive the agent and animator found there,
// either of which may be null.
void ShooterAIStateManager::onFirstFrame() {
  eng::NavMeshAgent* a = _shooterAIAgent.get();
  eng::Animator* animator = _animator.get();
  warnMissing();
  CompanionBehaviour.Initialize(*this, a, animator);
  IdleBehaviour.Initialize(*this, a, animator);
  PatrolBehaviour.Initialize(*this, a, animator);
  ChaseBehaviour.Initialize(*this, a, animator);
  AttackBehaviour.Initialize(*this, a, animator);
  WeaponBehaviour.Initialize(*this, animator);
  AimIK.Initialize(*this);
  Health.Initialize(*this, a, animator);
  _audioManager.Initialize(*this);
  startRoutine(SightBehaviour.SearchTargetsCoroutine(), "SearchTargetsCoroutine");
  // Sight has no Initialize call here, so its back reference is set by hand before the sensor is
  // created.
  SightBehaviour._stateManager.reset(this);
  SightBehaviour.CreateSensorTrigger();
  startRoutine(AttackBehaviour.SearchAttackTargetsCoroutine(), "SearchAttackTargetsCoroutine");
}

// A component whose destruction was requested can still be reachable through its reference, so
// that case is reported as null too. Callers test the result on each use instead of keeping it.
eng::NavMeshAgent* ShooterAIStateManager::agent() const {
  eng::NavMeshAgent* a = _shooterAIAgent.get();
  return a && !a->destroyRequested() ? a : nullptr;
}

// Late callers, such as the end of a reload, can call this after death without a check of their
// own.
void ShooterAIStateManager::setState(ShooterAIStates s) {
  if (currentShooterState == ShooterAIStates::Die) return;
  currentShooterState = s;
}

// The blend value persists between calls and advances even without an Animator.
void ShooterAIStateManager::blendWalk(float target, float rate) {
  walkAnimation = eng::mathx::smoothTowards(walkAnimation, target, rate, eng::time().delta());
  if (eng::Animator* animator = _animator.get()) animator->setFloat("Vertical", walkAnimation);
}

// Dropping the height difference keeps the soldier upright: from the origin, the point (3, 5, 4)
// gives the direction (3, 0, 4). A direction shorter than 0.0001 has no usable heading, so the
// rotation stays as it was.
void ShooterAIStateManager::faceTowards(eng::Vec3 point) {
  eng::Vec3 d = point - transform().position();
  d.y = 0;
  if (!eng::mathx::finite(d) || eng::mathx::length(d) < 1e-4f) return;
  transform().setRotation(eng::mathx::lookRotation(d, eng::kUp));
}

VantorFPSController* ShooterAIStateManager::followedPlayer() {
  if (VantorFPSController* p = Player.get()) return p;
  // The shared instance counts only when it lives in this soldier's scene, so a player of another
  // scene is not followed.
  if (VantorFPSController* p = VantorFPSController::Instance.get(); p && &p->scene() == &scene()) return p;
  eng::log::warnOnce("Companion \"" + object().name + "\" has no Player to follow: it stands where it is");
  return nullptr;
}

bool ShooterAIStateManager::isOwnCollider(const eng::SceneObject& o) const {
  return &o == &object() || o.transform().isChildOf(transform());
}

// Health runs before the freeze test, so its result counts in this same step. While DisableMotion
// or cooldown holds, the state is kept but neither re-decided nor run.
void ShooterAIStateManager::onPhysicsStep() {
  if (currentShooterState == ShooterAIStates::Die) return;
  Health.AIGotHit();
  if (Health.DisableMotion || Health.cooldown) return;
  IdentifyStates();
  SetState();
}

// A chase, a visible target, or a player or zombie in the attack slots keeps the current state, so
// waiting and patrolling cannot interrupt a fight.
void ShooterAIStateManager::IdentifyStates() {
  if (currentShooterState == ShooterAIStates::Chase || !SightBehaviour.visibleTargets.empty() || AttackBehaviour.Player ||
      AttackBehaviour.Zombie)
    return;
  // A companion leaves the choice to FollowPlayer and never reaches the patrol timer below.
  if (_AIType == AIType::Companion) {
    CompanionBehaviour.FollowPlayer();
    return;
  }
  // With a PatrolDelay of 5, a timer of 3 gives Idle and a timer of 6 gives Patrol; at exactly 5
  // the state is unchanged.
  if (_globalDelayTimer < PatrolBehaviour.PatrolDelay)
    setState(ShooterAIStates::Idle);
  else if (_globalDelayTimer > PatrolBehaviour.PatrolDelay)
    setState(ShooterAIStates::Patrol);
}

// Idle and Patrol lower the weapon, Chase and Firing raise it; the other states leave "isAiming"
// as it was and run no behaviour object.
void ShooterAIStateManager::SetState() {
  eng::Animator* animator = _animator.get();
  auto aiming = [animator](bool on) {
    if (animator) animator->setBool("isAiming", on);
  };
  switch (currentShooterState) {
    case ShooterAIStates::Idle: aiming(false); IdleBehaviour.Idle(); break;
    case ShooterAIStates::Patrol: aiming(false); PatrolBehaviour.Patrol(); break;
    case ShooterAIStates::Chase: aiming(true); ChaseBehaviour.Chase(); break;
    case ShooterAIStates::Firing: aiming(true); AttackBehaviour.Attack(); break;
    case ShooterAIStates::Reload:
    case ShooterAIStates::Hit:
    case ShooterAIStates::Die: break;
  }
  // Comes after the switch but uses the member again, so a state changed by the behaviour object
  // that just ran takes effect on the noise sphere in this step.
  WeaponBehaviour.SetAwarenessTriggerVisibility(currentShooterState);
  DrawGizmosBehaviour.drawAgentPath(agent());
}

void ShooterAIStateManager::onRootMotion() {
  eng::NavMeshAgent* a = agent();
  eng::Animator* animator = _animator.get();
  if (!a || !animator) return;
  animator->applyRootMotion = true;
  // The walk's own pace drives the agent; a paused frame (no time) leaves the speed as it was.
  const float dt = eng::time().delta();
  if (dt <= 0) return;
  // Distance over time: a root movement of 0.03 in a frame of 0.02 s gives a speed of 1.5.
  const float speed = eng::mathx::length(animator->deltaPosition()) / dt;
  if (std::isfinite(speed)) a->speed = speed;
}

// LeftHandIK gates the whole pass: without it the head and spine are not adjusted either.
void ShooterAIStateManager::onIK(int) {
  if (eng::Animator* animator = _animator.get(); animator && AimIK.LeftHandIK) ik(*animator);
}

// Later calls build on earlier ones, so the order matters: the companion's look comes first, then
// the normal grip, the look at a target and finally the firing pose.
void ShooterAIStateManager::ik(eng::Animator& animator) {
  const bool idleOrPatrol = currentShooterState == ShooterAIStates::Idle || currentShooterState == ShooterAIStates::Patrol;
  auto lookAt = [&animator](const eng::SceneObject* o) {
    // With no object or a position that is not finite, just the weight is set and the look
    // position is left alone.
    if (o && eng::mathx::finite(o->transform().position()))
      animator.setLookAtPosition(o->transform().position() + eng::kUp * kHeadLookHeight);
    animator.setLookAtWeight(1);
  };
  // Stands before the weapon test so that an unarmed companion still looks at its player.
  if (_AIType == AIType::Companion && idleOrPatrol) lookAt(Player ? &Player->object() : nullptr);
  if (!WeaponBehaviour.weaponObject) return;
  auto grip = [&animator](const eng::SceneObject* handle) {
    if (!handle) return;
    animator.setIKPosition(eng::IKGoal::LeftHand, handle->transform().position());
    animator.setIKRotation(eng::IKGoal::LeftHand, handle->transform().rotation());
    animator.setIKPositionWeight(eng::IKGoal::LeftHand, 1);
    animator.setIKRotationWeight(eng::IKGoal::LeftHand, 1);
  };
  // The hand is released during a reload or a hit reaction, when the animation has to move it
  // freely.
  if (setHandsIK && currentShooterState != ShooterAIStates::Die && !AttackBehaviour.isReloading) grip(AimIK.LeftHandIK.get());
  if (ChaseBehaviour.useHeadTrack) {
    if (currentShooterState == ShooterAIStates::Chase && ChaseBehaviour.targetPosition) lookAt(ChaseBehaviour.targetPosition.get());
    if (currentShooterState == ShooterAIStates::Firing) {
      const ShooterAIAttackBehaviour& a = AttackBehaviour;
      // The first filled slot wins, in the order player, zombie, soldier, turret.
      const eng::SceneObject* slot = a.Player      ? &a.Player->object()
                                     : a.Zombie    ? &a.Zombie->object()
                                     : a.ShooterAI ? &a.ShooterAI->object()
                                     : a.Turret    ? &a.Turret->object()
                                                   : nullptr;
      lookAt(slot);
    }
  }
  if (currentShooterState == ShooterAIStates::Firing) {
    // Follows the normal grip, so in Firing the aiming handle replaces the left hand goal set
    // above.
    grip(AimIK.LeftHandAimIK.get());
    if (const eng::SceneObject* spine = AimIK.SpineTransform.get())
      animator.setBoneLocalRotation(eng::HumanBone::Spine, spine->transform().localRotation());
  }
  if (Health.DisableMotion) AttackBehaviour.RotateSpine();
}

// A firing soldier ignores triggers, so a new noise or a marker cannot pull it out of the fight.
void ShooterAIStateManager::onTriggerEnter(eng::Collider& other) {
  if (currentShooterState == ShooterAIStates::Firing) return;
  eng::SceneObject& o = other.object();
  // The soldier's own noise sphere is a child with the "AwarenessTrigger" tag; without this test
  // it could chase itself.
  if (isOwnCollider(o)) return;
  if (o.compareTag("AwarenessTrigger") && _AIType == AIType::Enemy) ChaseBehaviour.CanChaseThisTarget(&o);
  if (o.compareTag("Destination")) OnDestinationReached();
}

void ShooterAIStateManager::onTriggerExit(eng::Collider& other) {
  if (!isOwnCollider(other.object())) SetLastPlayerPositionVector(&other.object());
}

// Turns a lost target into a place to search: the marker moves to where `p` is now and becomes the
// chase target. Nothing happens unless the tag being chased is the player's or a noise's.
void ShooterAIStateManager::SetLastPlayerPositionVector(eng::SceneObject* p) {
  eng::SceneObject* marker = ChaseBehaviour.lastPlayerPosition.get();
  if (!marker || marker->destroyRequested() || !p) return;
  if (!p->compareTag("Player") && !p->compareTag("AwarenessTrigger")) return;
  std::string& chased = ChaseBehaviour.currentChasingTargetTag;
  if (chased != "Player" && chased != "AwarenessTrigger") return;
  // Clearing the tag makes this happen once per chase: a further exit fails the test above and
  // cannot move the marker again.
  chased.clear();
  // The marker is placed before it is activated, so it does not appear at its previous position.
  marker->transform().setPosition(p->transform().position());
  ChaseBehaviour.targetPosition.reset(marker);
  marker->setActive(true);
}

// Targets are dropped before the state becomes Idle, since a leftover player or zombie slot would
// make IdentifyStates return early and block the next patrol.
void ShooterAIStateManager::OnDestinationReached() {
  eng::log::info("Destination Reached");
  if (eng::NavMeshAgent* a = agent()) a->stop();
  // Restarts the wait, so a positive PatrolDelay has to pass again before Patrol.
  _globalDelayTimer = 0;
  if (eng::SceneObject* marker = ChaseBehaviour.lastPlayerPosition.get()) marker->setActive(false);
  ChaseBehaviour.targetPosition.reset();
  AttackBehaviour.clearSlots();
  // Asks the patrol for a new path, as the walk to the marker replaced the old one.
  PatrolBehaviour.resetPath = true;
  setState(ShooterAIStates::Idle);
}

void ShooterAIStateManager::setHealthbar(Healthbar* bar) { Health.healthBar.reset(bar); }

void ShooterAIStateManager::Die() {
  if (currentShooterState == ShooterAIStates::Die) return;
  // Set before anything else so that a nested call to Die returns at the test above.
  setState(ShooterAIStates::Die);
  if (gc_PlayerDialoguesManager* talk = gc_PlayerDialoguesManager::Instance.get())
    talk->PlayDialogueClip(gc_PlayerDialoguesManager::DialogueType::Kills);
  _audioManager.PlayAudioClip(Health.DeathSound);
  if (eng::Animator* animator = _animator.get()) {
    // The mirror flag is true for about half of the deaths, which varies the animation.
    animator->setBool("DeathMirror", eng::rng().value() < 0.5f);
    animator->setTrigger("Death");
    animator->setInt("DeathID", Health.DeathID);
  }
  // Disabled first, so the agent stops steering at once even while its removal is pending; from
  // then on agent() returns null.
  if (eng::NavMeshAgent* a = agent()) {
    a->setEnabled(false);
    scene().destroy(*a);
  }
  // Without colliders and body the corpse neither blocks movement nor takes further hits.
  for (eng::Collider* c : object().getComponentsInChildren<eng::Collider>(true)) scene().destroy(*c);
  if (auto* body = object().getComponent<eng::RigidBody>()) scene().destroy(*body);
  if (eng::SceneObject* marker = ChaseBehaviour.lastPlayerPosition.get()) scene().destroy(*marker);
  // An existing minimap receives the icon to remove; otherwise the icon is destroyed directly.
  if (eng::Transform* icon = transform().find(kMinimapIcon)) {
    if (gc_Minimap* minimap = gc_Minimap::Instance.get()) minimap->RemoveMinimapIcon(&icon->object());
    else scene().destroy(icon->object());
  }
  // Without a fade just this component is removed. With one it has to stay, because the fade
  // routine runs on it.
  if (!Health.FadeMesh) {
    scene().destroy(*this);
  } else {
    // Only the shader is exchanged, on every material of each renderer still present; without a
    // fader material the shaders stay and the routine still starts.
    if (const std::shared_ptr<eng::Material> fader = Health.faderMaterial.get())
      for (const auto& renderer : Health.allRenderers)
        if (eng::MeshRenderer* r = renderer.get())
          for (eng::Material* mat : r->materials()) mat->setShader(fader->shader());
    startRoutine(Health.FadeOnDeath(), "FadeOnDeath");
  }
  OnDeath.invoke();
}

// Covers removal without a death; after Die the marker is already marked for destruction and is
// skipped.
void ShooterAIStateManager::onDestroyed() {
  // The marker has no parent: it goes with the soldier.
  if (eng::SceneObject* marker = ChaseBehaviour.lastPlayerPosition.get(); marker && !marker->destroyRequested())
    scene().destroy(*marker);
}

namespace {

// Forwards only the damage; the shooter in the hit is not passed on.
void takeSoldierHit(ShooterAIStateManager& soldier, const Hit& hit) { soldier.Health.onDamage(hit.damage); }

}  // namespace

// The tag repeats kSoldierTag, which onWake writes on the object, so the two have to change
// together.
ZED_HIT_RECEIVER({.name = "ShooterAIStateManager", .tag = "ShooterAI", .order = 70, .receive = &HitReceivers::ReceiveOn<ShooterAIStateManager, &takeSoldierHit>, .warnWhenMissing = true});
