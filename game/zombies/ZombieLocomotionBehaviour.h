#pragma once
// The zombie's locomotion settings and blend: the agent every behaviour object works through and
// the "Vertical" blend value that picks idle, walk or run.
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
}

class ZombieLocomotionBehaviour {
 public:
  eng::Ref<eng::NavMeshAgent> MorviAgent;
  float walkAnimation = 0;
  bool mirrorLocomotion = false;
  bool useTurnOnSpot = true;
  float PatrolAngleThreshold = 65;
  float ChaseAngleThreshold = 150;

  void fields(eng::FieldVisitor& v);

  /// Smooths walkAnimation towards `target` at `rate` over this step and writes it to "Vertical".
  void blendWalk(float target, float rate, eng::Animator* animator);
};
