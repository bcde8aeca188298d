#pragma once
// On the hit-reaction states: "DisableMotion" is set while a reaction plays, freezing the AI.
#include "engine/anim/StateBehaviour.h"

class ToggleZombieMotion : public eng::StateBehaviour {
 public:
  bool disableMotionWhileHit = true;

  void fields(eng::FieldVisitor& v) override;
  void onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
