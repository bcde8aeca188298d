#pragma once
// What a soldier walks towards: one chase target at a time (the player, a soldier, a zombie, a
// turret or a noise), and the "Last Known Position" marker it walks to when it loses sight of
// the player or a noise.
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class ShooterAIStateManager;

class ShooterAIChaseBehaviour {
 public:
  /// Tag of what is chased; empty while the chase slot is free.
  std::string currentChasingTargetTag;
  eng::Ref<eng::SceneObject> targetPosition;
  /// Walk blend while chasing.
  float chaseAnimation = 2;
  /// Turn the head towards the chased or attacked target.
  bool useHeadTrack = true;
  /// The "Last Known Position" marker.
  eng::Ref<eng::SceneObject> lastPlayerPosition;
  eng::Ref<ShooterAIStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _shooterAIAgent;

  void fields(eng::FieldVisitor& v);
  /// Stores the references and creates the inactive marker.
  void Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// Takes `t` as the chase target when the chase slot is free (a companion never chases the player).
  void CanChaseThisTarget(eng::SceneObject* t);
  /// One physics step of the chase.
  void Chase();
};
