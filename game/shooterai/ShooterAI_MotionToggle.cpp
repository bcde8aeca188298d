/*
 * Animator callbacks raise "DisableMotion" on entering a state and lower it on leaving; entering
 * also makes the soldier on the same object release its left hand grip.
 */
#include "shooterai/ShooterAI_MotionToggle.h"

#include "engine/anim/Animator.h"
#include "shooterai/ShooterAIStateManager.h"

ENG_STATE_BEHAVIOUR(ShooterAI_MotionToggle);

void ShooterAI_MotionToggle::fields(eng::FieldVisitor& v) { v("disableMotionWhileHit", disableMotionWhileHit); }

void ShooterAI_MotionToggle::onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  if (!disableMotionWhileHit) return;
  animator.setBool("DisableMotion", true);
  if (auto* soldier = animator.object().getComponent<ShooterAIStateManager>()) soldier->setHandsIK = false;
}

void ShooterAI_MotionToggle::onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  // Cleared without testing disableMotionWhileHit, so switching the option off mid-reaction cannot
  // leave the flag set.
  animator.setBool("DisableMotion", false);
}
