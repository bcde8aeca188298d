/*
 * Runs a dog that walks between patrol points until it notices the player, then hunts and bites
 * him until it dies. FoundPlayer, also reached through a hit, sets spottedPlayer, which ends the
 * Patrol loop, and points the walker at the player. Entering attack range starts the AttackPlayer
 * routine and leaving it stops the routine. OnDeath clears isAlive, which keeps later calls from
 * hunting or biting again. Damage to the body parts comes in through the hit receiver registered
 * at the end.
 */
#include "zombies/ZombieDogAIController.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWalker.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "level/GameControllerScript.h"
#include "engine/physics/Collider.h"
#include "player/VantorFPSController.h"
#include "weapons/HealthScript.h"
#include "weapons/HitReceivers.h"
#include "zombies/ZombieConventions.h"
#include "zombies/ZombieHead.h"

ENG_COMPONENT(ZombieDogAIController);
ENG_OPERATION(ZombieDogAIController, FoundPlayer);
ENG_OPERATION(ZombieDogAIController, PlayerInAttackRange);
ENG_OPERATION(ZombieDogAIController, PlayerNotInAttackRange);
ENG_OPERATION(ZombieDogAIController, OnGetHit);
ENG_OPERATION(ZombieDogAIController, OnDeath);
ENG_OPERATION(ZombieDogAIController, PlayerGetsAttacked);
ENG_OPERATION(ZombieDogAIController, DamagePlayer);
ENG_OPERATION(ZombieDogAIController, resetCanAttack);

void ZombieDogAIController::fields(eng::FieldVisitor& v) {
  v("GC", GC);
  v("rb", rb);
  v("AdditionalRigidBodies", AdditionalRigidBodies);
  v("PatrolPoints", PatrolPoints);
  v("NMA", NMA);
  v("AICC", AICC);
  v("Anim", Anim);
  v("spottedPlayer", spottedPlayer);
  v("isAlive", isAlive);
  v("PatrolWaitTime", PatrolWaitTime);
  v("WalkSpeed", WalkSpeed);
  v("RunSpeed", RunSpeed);
  v("WalkPace", WalkPace);
  v("RunPace", RunPace);
  v("HeadBone", HeadBone);
  v("OnAttackEvents", OnAttackEvents);
  v("currentPatrolPoint", currentPatrolPoint);
  v("CanAttack", CanAttack);
}

void ZombieDogAIController::onWake() {
  object().tag = "MorviZombie";
  // References set in the data are kept; the lookups fill only the empty ones.
  if (!GC) GC.reset(GameControllerScript::ForScene(scene()));
  if (!NMA) NMA.reset(object().getComponent<eng::NavMeshAgent>());
  if (!AICC) AICC.reset(object().getComponent<eng::NavWalker>());
  if (!Anim) Anim.reset(object().getComponent<eng::Animator>());
  if (!NMA || !AICC)
    eng::log::warnOnce(fmt::format("ZombieDogAIController \"{}\": no {}: the dog cannot walk", object().name,
                                   NMA ? "NavWalker (AICC)" : "NavMeshAgent (NMA)"));
  // The skeleton is built when the dog loads; its head carries the head's hit sphere from now on.
  if (auto* head = object().getComponentInChildren<ZombieHead>(true)) {
    if (eng::Transform* bone = transform().find(HeadBone))
      head->transform().setParent(bone, true);
    else
      eng::log::warnOnce(fmt::format("ZombieDogAIController \"{}\": no bone \"{}\": its head's hit sphere stays where it was put",
                                     object().name, HeadBone));
  }
  if (!object().transform().parent())
    eng::log::warnOnce(fmt::format("ZombieDogAIController \"{}\": no parent object to remove after its death; the dog itself is removed",
                                   object().name));
}

void ZombieDogAIController::onFirstFrame() {
  JoinLevel(scene());
  waitTime = kPatrolWait;
  // The list is rebuilt from the hierarchy, inactive children included, so entries loaded from the
  // data do not survive. OnDeath uses it to freeze the bodies.
  AdditionalRigidBodies.clear();
  for (eng::RigidBody* body : object().getComponentsInChildren<eng::RigidBody>(true)) AdditionalRigidBodies.emplace_back(body);
  setGait(WalkSpeed, WalkPace);
  if (PatrolPoints.empty())
    eng::log::warnOnce(fmt::format("ZombieDogAIController \"{}\": no PatrolPoints: it stands until it spots the player",
                                   object().name));
  startRoutine(Patrol(), "Patrol");
}

// Agent and walker each hold their own speed, so both change together; either one may be absent.
void ZombieDogAIController::setGait(float agentSpeed, float pace) {
  if (eng::NavMeshAgent* agent = NMA.get()) agent->speed = agentSpeed;
  if (eng::NavWalker* walker = AICC.get()) walker->moveSpeed = pace;
}

void ZombieDogAIController::setAnimBool(const char* name, bool on) {
  if (eng::Animator* a = Anim.get()) a->setBool(name, on);
}

void ZombieDogAIController::setAnimTrigger(const char* prefix) {
  // The upper bound is exclusive, so "hit" becomes "hit0" or "hit1" and "attack" becomes "attack0"
  // or "attack1"; the animator needs triggers with these names.
  if (eng::Animator* a = Anim.get()) a->setTrigger(std::string(prefix) + std::to_string(eng::rng().range(0, 2)));
}

eng::Routine ZombieDogAIController::Patrol() {
  while (!spottedPlayer) {
    if (!PatrolPoints.empty()) {
      // Three points give the indices 0, 1, 2, then 3 is past the end and becomes 0. Testing
      // before use also covers a loaded index beyond a shortened list.
      if (currentPatrolPoint > static_cast<int>(PatrolPoints.size()) - 1) currentPatrolPoint = 0;
      eng::SceneObject* point = PatrolPoints[static_cast<std::size_t>(currentPatrolPoint)].get();
      if (eng::NavWalker* walker = AICC.get()) walker->target.reset(point ? &point->transform() : nullptr);
      setAnimBool("walk", true);
      setAnimBool("run", false);
      ++currentPatrolPoint;
    }
    // The dog changes points by time, not on arrival. If the player is spotted during this wait,
    // the loop test ends the routine before it can overwrite the target that FoundPlayer has set.
    co_await eng::seconds(waitTime);
  }
}

void ZombieDogAIController::FoundPlayer() {
  if (!isAlive) return;
  spottedPlayer = true;
  setAnimBool("walk", false);
  setAnimBool("run", true);
  setGait(RunSpeed, RunPace);
  eng::Transform* player = GC ? GC->Player.get() : nullptr;
  if (!player) eng::log::warnOnce(fmt::format("ZombieDogAIController \"{}\": the level controller has no Player to hunt", object().name));
  // Without a player the target becomes empty, so the dog no longer heads for its last patrol
  // point.
  if (eng::NavWalker* walker = AICC.get()) walker->target.reset(player);
}

void ZombieDogAIController::OnGetHit() {
  eng::log::info("OnGetHit");
  setAnimTrigger("hit");
  // A hit starts the hunt even if the dog has not noticed the player yet.
  FoundPlayer();
}

void ZombieDogAIController::PlayerInAttackRange() {
  eng::log::info("PlayerInAttackRange");
  if (!isAlive) return;
  CanAttack = true;
  startRoutine(AttackPlayer(), "AttackPlayer");
}

void ZombieDogAIController::PlayerNotInAttackRange() {
  eng::log::info("PlayerNOTInAttackRange");
  CanAttack = false;
  // Clearing CanAttack alone would not end the biting, because a pending resetCanAttack can raise
  // it again; stopping the routine does.
  stopRoutine("AttackPlayer");
}

eng::Routine ZombieDogAIController::AttackPlayer() {
  eng::log::info("AttackPlayer()");
  while (isAlive) {
    if (CanAttack) {
      // Lowered before the bite and raised again by the timer, so one bite is made per rearm. If
      // kBiteRearm were 1.8, kAfterBite 1 and kBitePass 0.5, the passes after a bite would come at
      // 1.5 and 2.0 seconds, and the second would bite.
      CanAttack = false;
      invoke("resetCanAttack", kBiteRearm, [this] { resetCanAttack(); });
      PlayerGetsAttacked();
      co_await eng::seconds(kAfterBite);
    }
    // This wait runs on every pass; without it the loop would spin without giving up control while
    // CanAttack is false.
    co_await eng::seconds(kBitePass);
  }
}

void ZombieDogAIController::resetCanAttack() { CanAttack = true; }

void ZombieDogAIController::PlayerGetsAttacked() {
  if (!isAlive) return;
  setAnimTrigger("attack");
  DamagePlayer();
  eng::log::info("Player Gets Attacked");
}

void ZombieDogAIController::DamagePlayer() {
  if (VantorFPSController* player = GC ? GC->M_Player.get() : nullptr)
    player->Health.OnDamageFrom(eng::rng().range(kBiteMin, kBiteMaxExclusive), transform().position());
  // The attack events fire even when the level controller has no player to damage.
  OnAttackEvents.invoke();
}

void ZombieDogAIController::OnDeath() {
  // A second call does nothing, so the kill is reported and the removal scheduled only once.
  if (!isAlive) return;
  if (eng::Animator* a = Anim.get()) a->play("death");
  if (eng::NavMeshAgent* agent = NMA.get()) agent->speed = 0;
  // Speed and target are both cleared so that neither agent nor walker carries the dying dog
  // onwards.
  if (eng::NavWalker* walker = AICC.get()) walker->target.reset();
  for (const auto& body : AdditionalRigidBodies)
    if (eng::RigidBody* b = body.get()) b->setKinematic(true);
  // rb is handled apart from the list because it comes from the data and need not lie within the
  // dog's hierarchy.
  if (eng::RigidBody* b = rb.get()) b->setKinematic(true);
  isAlive = false;
  CanAttack = false;
  ReportKill(scene());
  eng::Transform* parent = transform().parent();
  // The parent goes together with everything under it, after a delay that leaves the death
  // animation time to play.
  scene().destroy(parent ? parent->object() : object(), kRemoveDelay);
}

const eng::Collider* ZombieDogAIController::enemyHead() const {
  auto* head = object().getComponentInChildren<ZombieHead>();
  // The result is nullptr when no head is found or the head has no collider, so callers must test
  // it.
  return head ? head->object().getComponent<eng::Collider>() : nullptr;
}

namespace {

// A firearm's bullet already took its fixed share off the HealthScript above the part, a blast its
// share off a HealthScript on the part itself, and the head is the head's own receiver; a blade,
// and a blast on a part without a HealthScript, deal their damage to the HealthScript above.
bool takeDogHit(eng::SceneObject& target, const Hit& hit) {
  auto* dog = target.getComponentInParent<ZombieDogAIController>();
  // False means the object is no part of a dog; true claims the hit, even where no damage is dealt
  // here.
  if (!dog) return false;
  if (hit.kind == HitKind::Bullet || target.getComponent<ZombieHead>()) return true;
  if (hit.kind == HitKind::Blast && target.getComponent<HealthScript>()) return true;
  // A blade hit of 40 on a leg takes 40 off the HealthScript above it, while a bullet on the same
  // leg has already returned, so its damage is not counted twice.
  if (auto* health = target.getComponentInParent<HealthScript>()) health->DecreaseHealth(hit.damage);
  return true;
}

bool isDogPart(const eng::SceneObject& o) { return o.getComponentInParent<ZombieDogAIController>() != nullptr; }

}  // namespace

// The tag is the one onWake writes onto the dog's root object, so changing one means changing the
// other.
ZED_HIT_RECEIVER({.name = "ZombieDogAIController", .tag = "MorviZombie", .order = 25, .receive = &takeDogHit,
                  .isAutoFireTarget = &isDogPart});
