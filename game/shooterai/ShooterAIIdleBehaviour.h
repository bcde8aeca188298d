#pragma once
// A soldier standing: the agent stops, the walk blend runs down, the wait at the patrol point counts up.
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class ShooterAIStateManager;

class ShooterAIIdleBehaviour {
 public:
  /// Rate of the walk blend's run-down to 0.
  float idleTransitionDuration = 5;
  float idleAnimation = 0;
  eng::Ref<ShooterAIStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _shooterAIAgent;

  void fields(eng::FieldVisitor& v);
  /// Stores the references and sets "Vertical" to 0.
  void Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// One physics step standing.
  void Idle();
};
