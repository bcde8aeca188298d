#pragma once
// On a soldier's hit-reaction states: "DisableMotion" is set while a reaction plays (the soldier
// freezes) and the left hand lets go of the rifle.
#include "engine/anim/StateBehaviour.h"

class ShooterAI_MotionToggle : public eng::StateBehaviour {
 public:
  bool disableMotionWhileHit = true;

  void fields(eng::FieldVisitor& v) override;
  void onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
