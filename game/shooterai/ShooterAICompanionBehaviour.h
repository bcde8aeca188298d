#pragma once
// A companion keeping up with the player: it walks to him and stands, facing him, within
// `PlayerDistance`, unless a zombie is on it.
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class ShooterAIStateManager;

class ShooterAICompanionBehaviour {
 public:
  /// How near the player it stops (m).
  float PlayerDistance = 1;
  /// Walk blend while following.
  float FollowAnimation = 2;
  /// Whether the companion can lose health at all.
  bool AllowDamageFromPlayer = true;
  eng::Ref<ShooterAIStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _shooterAIAgent;

  /// How far the player may move from the path's end before the companion plans a new path (m).
  static constexpr float kRepathDistance = 0.3f;

  void fields(eng::FieldVisitor& v);
  void Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// Heads for the player (state `Patrol`) or stands by him (state `Idle`).
  void FollowPlayer();
};
