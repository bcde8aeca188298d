#pragma once
// Standing still between patrol walks: the blend runs down to the idle pose and the patrol
// timer counts towards the next walk.
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
}
class MorviZombieStateManager;

class ZombieIdleBehaviour {
 public:
  float idleTransitionDuration = 5;
  float idleAnimation = 0;
  eng::Ref<MorviZombieStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _MorviAgent;

  void fields(eng::FieldVisitor& v);
  /// Stores the references and selects the idle pose.
  void Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// The physics step of `Idle`.
  void Idle();
};
