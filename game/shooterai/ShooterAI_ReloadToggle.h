#pragma once
// On a soldier's reload state: the soldier is in `Reload` while it plays; when it ends the
// magazine is full again and the soldier goes back to the state it was in.
#include "engine/anim/StateBehaviour.h"
#include "shooterai/ShooterAIStates.h"

class ShooterAI_ReloadToggle : public eng::StateBehaviour {
 public:
  ShooterAIStates cacheState = ShooterAIStates::Idle;

  void onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
