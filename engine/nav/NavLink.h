#pragma once
// An off-mesh link: a connection agents may path through that the mesh cannot express (a vault
// over a wall, a jump across a gap). Agents stop at its start and wait for game code to move them
// across (NavMeshAgent::completeOffMeshLink). Read at bake time.
#include "engine/core/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class NavLink : public Component {
 public:
  /// End points; when empty, startPoint / endPoint (in this object's space) are used.
  Ref<Transform> start, end;
  Vec3 startPoint{0, 0, -1};
  Vec3 endPoint{0, 0, 1};
  /// Agents may also cross from end to start.
  bool bidirectional = true;
  /// Width of the link's ends (m); each end snaps to the mesh within the larger of half of it
  /// and the bake's agent radius.
  float width = 0;

  /// World position of the start end.
  Vec3 startPosition() const;
  /// World position of the end end.
  Vec3 endPosition() const;

  void fields(FieldVisitor& v) override;
};

}  // namespace eng
