/*
 * Finds something to hit and hits it. The scan routine fills one of three slots (player,
 * barricade, soldier) and puts the state manager into Attacking; Attack then turns the zombie,
 * halts its agent and triggers the animation. The animation answers through the animator's
 * "isAttacking" and through canAttack, and strike reads the same slots to deal the damage.
 * Initialize must come first, since the scan and the attack return at once without a state
 * manager.
 */
#include "zombies/ZombieAttackBehaviour.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIStateManager.h"
#include "world/DynamicBarricades.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

void ZombieAttackBehaviour::fields(eng::FieldVisitor& v) {
  v("AttackDistance", AttackDistance);
  v("Angle", Angle);
  v("SearchIterationTime", SearchIterationTime);
  v("targetMask", targetMask);
  v("obstacleMask", obstacleMask);
  v("AttackDelay", AttackDelay);
  v("maxDamage", maxDamage);
  v("minDamage", minDamage);
}

void ZombieAttackBehaviour::Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent,
                                       eng::Animator* animator) {
  _stateManager.reset(&manager);
  _MorviAgent.reset(agent);
  _animator.reset(animator);
}

eng::Routine ZombieAttackBehaviour::SearchAttackTargetsCoroutine() {
  for (;;) {
    // The wait comes first, so the first scan runs SearchIterationTime seconds after the start;
    // 0.25 gives about four scans a second.
    co_await eng::seconds(SearchIterationTime);
    SearchAttackTargets();
  }
}

void ZombieAttackBehaviour::SearchAttackTargets() {
  visibleTargets.clear();
  MorviZombieStateManager* m = _stateManager.get();
  // A dead zombie attacks nothing: its scans must not wake it up again.
  if (!m || m->isDead()) return;
  const eng::Transform& self = m->transform();
  const eng::Vec3 origin = self.position();
  eng::physics::overlapSphere(origin, AttackDistance, inRange_, targetMask);
  for (eng::Collider* collider : inRange_) {
    eng::SceneObject& c = collider->object();
    if (!c.compareTag("Player") && !c.compareTag("Barricades") && !c.compareTag("ShooterAI")) continue;
    const eng::Vec3 toTarget = c.transform().position() - origin;
    const eng::Vec3 d = eng::mathx::normalizeSafe(toTarget);
    // Angle is the full width of the cone: 90 accepts targets less than 45 degrees to either side
    // of forward, and 0 accepts none.
    if (!(eng::mathx::angle(self.forward(), d) < Angle * 0.5f)) continue;
    eng::RayHit hit;
    // The ray ends at the target, so an obstacle behind it does not count. A blocked target sets
    // Chasing, but the loop goes on, and a later collider in clear view can still set Attacking in
    // the same scan.
    if (eng::physics::raycast(origin, d, hit, eng::mathx::length(toTarget), obstacleMask)) {
      m->setZombieState(ZombieStates::Chasing);
      continue;
    }
    visibleTargets.emplace_back(&c);
    considerTarget(c);
  }
}

// Relies on the caller having checked the state manager. The component found on the object, not
// its tag, decides which slot is filled.
void ZombieAttackBehaviour::considerTarget(eng::SceneObject& c) {
  MorviZombieStateManager& m = *_stateManager;
  if (auto* player = c.getComponent<VantorFPSController>()) {
    Player.reset(player);
    m.setZombieState(ZombieStates::Attacking);
    m.chaseBehaviour.clearChase();
    return;
  }
  if (auto* soldier = c.getComponent<ShooterAIStateManager>()) {
    if (soldier->Health.Health < 1) return;
    ShooterAI.reset(soldier);
    m.setZombieState(ZombieStates::Attacking);
    m.chaseBehaviour.clearChase();
    return;
  }
  auto* barricade = c.getComponentInParent<DynamicBarricades>();
  if (!barricade) {
    eng::log::warnOnce("\"" + c.name + "\" is tagged \"" + c.tag + "\" but carries no DynamicBarricades");
    return;
  }
  // A barricade with allDequed set is nothing to attack: the zombie goes back to patrolling, and
  // the barricade it held loses its link to this zombie before the slot is emptied.
  if (barricade->allDequed) {
    m.chaseBehaviour.clearChase();
    m.setZombieState(ZombieStates::Patrolling);
    if (Barricade) Barricade->Zombie.reset();
    Barricade.reset();
    isAttackingBarricades = false;
  } else {
    Barricade.reset(barricade);
    m.setZombieState(ZombieStates::Attacking);
    m.chaseBehaviour.clearChase();
    isAttackingBarricades = true;
    barricade->Zombie.reset(&m);
  }
}

bool ZombieAttackBehaviour::facedTarget(eng::Vec3& out) const {
  // A barricade comes before a soldier, and the player counts only when both other slots are
  // empty. strike uses the same order, so the zombie faces what it damages.
  if (Player && !Barricade && !ShooterAI) out = Player->transform().position();
  else if (Barricade) out = Barricade->transform().position();
  else if (ShooterAI) out = ShooterAI->transform().position();
  else return false;
  return true;
}

void ZombieAttackBehaviour::Attack() {
  MorviZombieStateManager* m = _stateManager.get();
  eng::NavMeshAgent* agent = zombies::liveAgent(_MorviAgent);
  if (!m || !agent) return;
  eng::Animator* animator = _animator.get();

  eng::Vec3 facing;
  // Looking at its own position would give no direction, so equal positions leave the rotation
  // alone.
  if (facedTarget(facing) && facing != m->transform().position()) m->transform().lookAt(facing);
  agent->stop();
  m->Locomotion.blendWalk(0, zombies::kLocomotionBlendRate, animator);
  isAttacking = animator && animator->getBool("isAttacking");

  if (!isAttacking) {
    // The timer grows only while no attack state plays, so the length of the animation is not part
    // of the delay. With AttackDelay 1 and steps of 0.02 s, about 50 waiting steps pass before the
    // next trigger.
    if (_timer >= AttackDelay) {
      if (animator) {
        animator->setBool("AttackMirror", eng::rng().value() < 0.5f);
        animator->setTrigger("Attack");
      }
      hasAttacked = false;
      _timer = 0;
    } else {
      canAttack = false;
      _timer += eng::time().delta();
    }
  }
  // canAttack stays true for several steps of the hit window; hasAttacked, cleared with each
  // trigger, lets just the first of them strike.
  if (canAttack && !hasAttacked) strike();
}

void ZombieAttackBehaviour::strike() {
  MorviZombieStateManager& m = *_stateManager;
  const int damage = eng::rng().range(minDamage, maxDamage);
  if (Player && !Barricade && !ShooterAI) {
    if (Player->Health.currentHealth < 1) Player->TakeDamageEffect();
    else Player->Health.OnDamageFrom(damage, m.transform().position());
  } else if (Barricade) {
    if (!Barricade->allDequed) Barricade->OnDamage();
  } else if (ShooterAI) {
    if (ShooterAI->Health.Health < 1) {
      ShooterAI.reset();
    } else {
      // The soldier gets this zombie as his opponent only when he has none, so a second attacker
      // does not replace the first.
      if (!ShooterAI->AttackBehaviour.Zombie) ShooterAI->AttackBehaviour.Zombie.reset(&m);
      ShooterAI->Health.onDamage(damage);
    }
  }
  m.ZombieSFX.playRandom(m.ZombieSFX._attackSFX);
  hasAttacked = true;
}

eng::Vec3 ZombieAttackBehaviour::DirFromAngle(float angle, bool isAngleGlobal) const {
  const MorviZombieStateManager* m = _stateManager.get();
  if (!m) return eng::Vec3(0);
  if (!isAngleGlobal) angle += m->transform().eulerAngles().y;
  const float a = angle * eng::mathx::kDeg2Rad;
  // Yaw 0 gives (0, 0, 1) and yaw 90 gives (1, 0, 0), so angles are measured from +z towards +x.
  return {std::sin(a), 0, std::cos(a)};
}
