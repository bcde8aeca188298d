#pragma once
// Crossing an off-mesh link (a vault, a climb): the zombie is moved from the link's start to its
// end along a height curve while the link's traversal animation plays, then the agent goes on.
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/OffMeshLinkData.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "zombies/OffmeshLinksAreas.h"

namespace eng {
class Animator;
}
class MorviZombieStateManager;

class ZombieOffMeshBehaviour {
 public:
  bool hasTraversed = false;
  bool isTraversing = false;
  std::string currentAnimatorBool;
  float currentTransitDuration = 0;
  eng::Curve currentOffmeshCurve;
  std::vector<OffmeshLinksAreas> OffMeshAreas;
  eng::OffMeshLinkData _data;
  eng::Vec3 _startPos{0};
  eng::Vec3 _endPos{0};
  eng::Ref<MorviZombieStateManager> _stateManager;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::NavMeshAgent> _MorviAgent;

  void fields(eng::FieldVisitor& v);
  void Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator);
  /// The crossing routine, started when the agent stands on a link.
  eng::Routine TraverseOffmesh();
  /// Takes the link the agent waits on and where the crossing starts and ends.
  void PrepareAIForOffmesh();
  /// Picks the animation parameter by the end entered from, and the curve and duration for it.
  void IdentifyOffmeshLink();

 private:
  /// Sets the current link's animation parameter, when the link named one.
  void setAnimatorBool(bool on);
};
