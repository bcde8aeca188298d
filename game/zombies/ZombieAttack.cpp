/*
 * Links the attack animation to the attack logic: while an attack state plays it keeps
 * "isAttacking" raised for ZombieAttackBehaviour::Attack to read, and it opens canAttack for the
 * stretch of the state in which a strike may land.
 */
#include "zombies/ZombieAttack.h"

#include "engine/anim/Animator.h"
#include "zombies/MorviZombieStateManager.h"

ENG_STATE_BEHAVIOUR(ZombieAttack);

void ZombieAttack::fields(eng::FieldVisitor& v) {
  v("attackStartTime", attackStartTime);
  v("attackEndTime", attackEndTime);
}

ZombieAttackBehaviour* ZombieAttack::attackBehaviour() const { return owner_ ? _attackBehaviour : nullptr; }

void ZombieAttack::onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  animator.setBool("isAttacking", true);
  auto* manager = animator.object().getComponent<MorviZombieStateManager>();
  owner_.reset(manager);
  _attackBehaviour = manager ? &manager->attackBehaviour : nullptr;
}

void ZombieAttack::onStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& state) {
  // The window is half open: with 0.3 and 0.5, a strike may land at 0.3 but no longer at 0.5.
  if (ZombieAttackBehaviour* attack = attackBehaviour())
    attack->canAttack = attackStartTime <= state.normalizedTime && state.normalizedTime < attackEndTime;
}

void ZombieAttack::onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  animator.setBool("isAttacking", false);
}
