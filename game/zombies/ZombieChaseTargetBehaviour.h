#pragma once
// The zombie's chase: the gate that decides whether a seen or heard candidate replaces what the
// zombie is after (priorities per tag, hunger, free food), and the walk towards the target.
#include <string>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class SceneObject;
}
class MorviZombieStateManager;

class ZombieChaseTargetBehaviour {
 public:
  std::string currentChasingTargetTag;
  eng::Ref<eng::SceneObject> targetPosition;
  float chaseAnimation = 2;
  bool useHeadTrack = true;
  eng::Ref<eng::SceneObject> lastPlayerPosition;
  eng::Ref<MorviZombieStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _MorviAgent;

  void fields(eng::FieldVisitor& v);
  /// Stores the references and creates the inactive "Last Known Position" marker.
  void Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// Offers a candidate target (from the sight scan or a noise contact).
  void CanChaseThisTarget(eng::SceneObject* t);
  /// The physics step of `Chasing`.
  void Chase();
  float GetAngle(eng::Vec3 from, eng::Vec3 to, eng::Vec3 up) const;

  /// Clears the chase: empty tag, no target.
  void clearChase();

 private:
  /// Claims food `t` (its MorviZombieFood is free and the zombie hungry).
  void claimFood(eng::SceneObject& t);
  /// Takes a candidate that is not food.
  void takeTarget(eng::SceneObject& t);
  /// Priority of `tag` in the sight's table (the last matching row wins; 0 when unlisted).
  int priorityOf(const std::string& tag) const;
};
