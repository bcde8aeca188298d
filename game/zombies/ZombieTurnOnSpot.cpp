/*
 * Entering zeroes the "ZombieTurn" request and raises the turning flag; leaving lowers the flag
 * alone and does not touch the request.
 */
#include "zombies/ZombieTurnOnSpot.h"

#include "engine/anim/Animator.h"

ENG_STATE_BEHAVIOUR(ZombieTurnOnSpot);

void ZombieTurnOnSpot::onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  animator.setInt("ZombieTurn", 0);
  animator.setBool("ZombieIsTurning", true);
}

void ZombieTurnOnSpot::onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  animator.setBool("ZombieIsTurning", false);
}
