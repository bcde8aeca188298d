/*
 * Raises an animator flag on entering a state and lowers it on leaving.
 */
#include "zombies/ToggleZombieMotion.h"

#include "engine/anim/Animator.h"

ENG_STATE_BEHAVIOUR(ToggleZombieMotion);

void ToggleZombieMotion::fields(eng::FieldVisitor& v) { v("disableMotionWhileHit", disableMotionWhileHit); }

void ToggleZombieMotion::onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  if (disableMotionWhileHit) animator.setBool("DisableMotion", true);
}

void ToggleZombieMotion::onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  // Cleared whatever disableMotionWhileHit says, so switching it off mid-state cannot leave the
  // flag set.
  animator.setBool("DisableMotion", false);
}
