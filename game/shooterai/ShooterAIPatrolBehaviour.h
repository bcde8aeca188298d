#pragma once
// A soldier walking its patrol points in turn, waiting `PatrolDelay` seconds at each; a companion
// walks to the player instead.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class ShooterAIStateManager;

class ShooterAIPatrolBehaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> PatrolPath;
  /// Walk blend while patrolling.
  float PatrolAnimation = 1;
  /// Seconds waited at each point.
  float PatrolDelay = 3;
  bool resetPath = false;
  int currentWaypoint = 0;
  int nextWaypoint = 0;
  eng::Ref<ShooterAIStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _shooterAIAgent;

  /// Stopping distance of a patrolling soldier (m).
  static constexpr float kStoppingDistance = 1;

  void fields(eng::FieldVisitor& v);
  /// Stores the references and sets the agent's stopping distance.
  void Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// One physics step of the patrol (only in `Patrol`).
  void Patrol();
  /// A companion's patrol: walks on along its path to the player.
  void PatrolTowardsPlayer();
};
