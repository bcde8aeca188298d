/*
 * Finds a soldier's targets and fights them. A repeating search looks through nearby colliders,
 * stores what it sees in one slot per kind of target (player, soldier, turret, zombie) and sets
 * the soldier's state. Attack then works from those slots step by step: it stops the agent, aims,
 * and fires or starts a reload. The search does not empty the slots, so a target stays in its slot
 * until it is replaced, found dead while aiming, or removed by clearSlots.
 */
#include "shooterai/ShooterAIAttackBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

void ShooterAIAttackBehaviour::fields(eng::FieldVisitor& v) {
  v("AttackDistance", AttackDistance);
  v("Angle", Angle);
  v("SearchIterationTime", SearchIterationTime);
  v("targetMask", targetMask);
  v("obstacleMask", obstacleMask);
  v("FireDelay", FireDelay);
}

void ShooterAIAttackBehaviour::Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator) {
  _stateManager.reset(&manager);
  _shooterAIAgent.reset(agent);
  _animator.reset(animator);
}

eng::Routine ShooterAIAttackBehaviour::SearchAttackTargetsCoroutine() {
  for (;;) {
    // The wait comes first, so the first search runs one interval after the start. The loop has no
    // end of its own; for a dead soldier the search just returns early.
    co_await eng::seconds(SearchIterationTime);
    SearchAttackTargets();
  }
}

void ShooterAIAttackBehaviour::SearchAttackTargets() {
  // Cleared before the early return, so a dead soldier is left with no visible targets.
  visibleTargets.clear();
  ShooterAIStateManager* m = _stateManager.get();
  if (!m || m->currentShooterState == ShooterAIStates::Die) return;
  const eng::Transform& self = m->transform();
  const eng::Vec3 origin = self.position();
  eng::physics::overlapSphere(origin, AttackDistance, inRange_, targetMask);
  for (eng::Collider* collider : inRange_) {
    eng::SceneObject& c = collider->object();
    if (m->isOwnCollider(c)) continue;
    if (!c.compareTag("Player") && !c.compareTag("MorviZombie") && !c.compareTag("ShooterAI") && !c.compareTag("Turret"))
      continue;
    // The player is passed over, not the end of the pass: a companion beside him must still see
    // the zombies on him.
    if (m->_AIType == AIType::Companion && c.compareTag("Player")) continue;
    // A collider outside the view angle is ignored, while one inside it but behind an obstacle
    // makes the soldier chase. The loop goes on either way, so a later collider in the same pass
    // can ask for another state.
    const shooterai::Sighting seen = shooterai::sight(origin, self.forward(), c, Angle, obstacleMask);
    if (seen == shooterai::Sighting::OutOfView) continue;
    if (seen == shooterai::Sighting::Hidden) {
      m->setState(ShooterAIStates::Chase);
      continue;
    }
    // Added before the checks on side and health below, so the list can also hold allies and dead
    // zombies. The slots are the ones to use for choosing a target.
    visibleTargets.emplace_back(&c);
    // A part (a zombie's head collider) stands for the whole: the component is looked for above it too.
    bool slotFilled = true;
    if (auto* player = c.getComponentInParent<VantorFPSController>()) {
      Player.reset(player);
    } else if (auto* soldier = c.getComponentInParent<ShooterAIStateManager>()) {
      // Soldiers of the same type are not enemies; skipping them here leaves both the slot and the
      // state as they were.
      if (soldier->_AIType == m->_AIType) continue;
      ShooterAI.reset(soldier);
    } else if (auto* turret = c.getComponentInParent<::Turret>()) {
      Turret.reset(turret);
    } else if (auto* zombie = c.getComponentInParent<MorviZombieStateManager>()) {
      if (zombie->ZombieHealthStats.CurrentHealth < 1) continue;
      Zombie.reset(zombie);
    } else {
      slotFilled = false;
    }
    // With a target in sight the chase goal is out of date, so it is dropped before the state
    // changes.
    m->ChaseBehaviour.currentChasingTargetTag.clear();
    m->ChaseBehaviour.targetPosition.reset();
    // A collider can carry one of the four tags without having any of the components. There is
    // nothing to shoot at then, so the soldier patrols.
    m->setState(slotFilled ? ShooterAIStates::Firing : ShooterAIStates::Patrol);
  }
}

// With DebugAimIK set, an empty weapon does not stop the soldier, and Attack never gets as far as
// a reload.
bool ShooterAIAttackBehaviour::CanAttack() const {
  const ShooterAIStateManager* m = _stateManager.get();
  return m && (m->AimIK.DebugAimIK || m->WeaponBehaviour.Ammo > 0);
}

void ShooterAIAttackBehaviour::Attack() {
  ShooterAIStateManager* m = _stateManager.get();
  eng::NavMeshAgent* agent = m ? m->agent() : nullptr;
  if (!agent) return;
  eng::Animator* animator = _animator.get();
  // The animator's flag decides whether a reload is running. Until it clears, the soldier neither
  // turns nor fires, and the fire timer stands still. Without an animator the flag counts as
  // false.
  isReloading = animator && animator->getBool("isReloading");
  if (isReloading) return;
  agent->stop();
  RotateSpine();
  // Must run before the shot: it empties the slot of a target found dead, so the choice below no
  // longer sees it.
  RotateTowardsTarget();
  m->blendWalk(0, shooterai::kLocomotionBlendRate);
  // The soldier acts in the first step of each fire period and waits out the rest of it.
  if (_timer + eng::kTimeEpsilon >= FireDelay) {
    hasAttacked = false;
    _timer = 0;
  } else {
    // With FireDelay 0.5 and steps of 0.1, a shot leaves the timer at 0, the next five steps bring
    // it to 0.5 and return, and the sixth fires. The epsilon in the test above absorbs rounding in
    // that sum.
    _timer += eng::time().delta();
    if (hasAttacked) return;
  }
  ShooterAIWeaponBehaviour& weapon = m->WeaponBehaviour;
  if (CanAttack() && weapon.weaponObject) {
    if (animator) animator->setTrigger("isFiring");
    --weapon.Ammo;
    // The player is shot at when no soldier or zombie is in a slot; those two come before him, and
    // a turret comes last.
    if (Player && !Zombie && !ShooterAI) {
      // A player whose health is already below 1 gets the damage effect instead of another shot.
      if (Player->Health.currentHealth < 1)
        Player->TakeDamageEffect();
      else
        weapon.ShootTarget(*Player);
    } else if (ShooterAI) {
      weapon.ShootTarget(*ShooterAI);
    } else if (Zombie) {
      weapon.ShootTarget(*Zombie);
    } else if (Turret) {
      weapon.ShootTarget(*Turret);
    }
    hasAttacked = true;
    return;
  }
  // With ammunition but no weaponObject, nothing is played and hasAttacked stays false, so the
  // next step tries again.
  if (hasAttacked || CanAttack()) return;
  // Marks the period as used, so the reload trigger and sound are not repeated on each step. Ammo
  // is not refilled here.
  hasAttacked = true;
  if (animator) animator->setTrigger("Reload");
  if (weapon.ReloadSound) m->_audioManager.PlayAudioClip(weapon.ReloadSound);
}

void ShooterAIAttackBehaviour::RotateTowardsTarget() {
  ShooterAIStateManager* m = _stateManager.get();
  if (!m) return;
  if (Player && !Zombie && !ShooterAI && !Turret) {
    m->faceTowards(Player->transform().position());
  } else if (ShooterAI) {
    // A dead target is dropped and the soldier does not turn in this step; the next call goes on
    // to whichever slot is still filled.
    if (ShooterAI->Health.Health < 1) ShooterAI.reset();
    else m->faceTowards(ShooterAI->transform().position());
  } else if (Zombie) {
    if (Zombie->ZombieHealthStats.CurrentHealth < 1) Zombie.reset();
    else m->faceTowards(Zombie->transform().position());
  } else if (Turret) {
    if (Turret->_turretHealth.Health < 1) Turret.reset();
    else m->faceTowards(Turret->transform().position());
  }
}

eng::SceneObject* ShooterAIAttackBehaviour::spineTarget() const {
  if (Player) return &Player->object();
  if (ShooterAI) return &ShooterAI->object();
  if (Zombie) return &Zombie->object();
  if (Turret) return &Turret->object();
  return nullptr;
}

void ShooterAIAttackBehaviour::RotateSpine() {
  ShooterAIStateManager* m = _stateManager.get();
  eng::SceneObject* spine = m ? m->AimIK.SpineTransform.get() : nullptr;
  if (!spine) return;
  const eng::SceneObject* target = spineTarget();
  // Without a target the difference is zero and the offsets alone set the bend. With the soldier
  // at x 12, the target at x 4 and an x offset of 5, the spine gets 8 + 5 = 13 degrees about x.
  const eng::Vec3 d = target ? m->transform().position() - target->transform().position() : eng::Vec3(0);
  const ShooterAIAimIK& aim = m->AimIK;
  // The world x difference is taken as degrees, as the designers tuned the offsets against it.
  const eng::Vec3 e{d.x + aim.AimSpineOffset_X, aim.AimSpineOffset_Y, aim.AimSpineOffset_Z};
  // A value that is not finite leaves the last rotation in place instead of spoiling the pivot's
  // transform.
  if (eng::mathx::finite(e)) spine->transform().setLocalRotation(eng::mathx::euler(e));
}

eng::Vec3 ShooterAIAttackBehaviour::DirFromAngle(float angle, bool isAngleGlobal) const {
  const ShooterAIStateManager* m = _stateManager.get();
  if (!m) return eng::Vec3(0);
  // A local angle is measured from the soldier's own yaw, a global one from zero: 30 on a soldier
  // facing 90 gives the direction at 120.
  return shooterai::coneEdge(angle, isAngleGlobal ? 0 : m->transform().eulerAngles().y);
}

// Looks at the slots alone, not at health, so a dead target counts until its slot is cleared.
bool ShooterAIAttackBehaviour::empty() const { return !Player && !ShooterAI && !Turret && !Zombie; }

void ShooterAIAttackBehaviour::clearSlots() {
  Player.reset();
  ShooterAI.reset();
  Turret.reset();
  Zombie.reset();
}
