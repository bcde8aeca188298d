#pragma once
// On the attack states: "isAttacking" while one plays, and the hit window in normalized time
// of the state during which the attack's single strike may land.
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/Ref.h"

class MorviZombieStateManager;
class ZombieAttackBehaviour;

class ZombieAttack : public eng::StateBehaviour {
 public:
  float attackStartTime = 0;
  float attackEndTime = 0;
  /// The attack behaviour of the animated zombie, taken on entering the state.
  ZombieAttackBehaviour* _attackBehaviour = nullptr;

  void fields(eng::FieldVisitor& v) override;
  void onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void onStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;

 private:
  /// Keeps _attackBehaviour from outliving its state manager.
  eng::Ref<MorviZombieStateManager> owner_;
  ZombieAttackBehaviour* attackBehaviour() const;
};
