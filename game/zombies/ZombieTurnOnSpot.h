#pragma once
// On the turn-on-the-spot states: the turn request is taken and "ZombieIsTurning" is set while
// the turn plays, so patrol and chase neither blend nor ask for another turn meanwhile.
#include "engine/anim/StateBehaviour.h"

class ZombieTurnOnSpot : public eng::StateBehaviour {
 public:
  void onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
