#pragma once
// The link an agent is waiting on, as NavMeshAgent::currentOffMeshLinkData reports it.
#include "engine/core/Types.h"
#include "engine/scene/Ref.h"

namespace eng {

class NavLink;
class SceneObject;

struct OffMeshLinkData {
  /// False when the agent is not on a link.
  bool valid = false;
  /// Where the crossing starts and ends on the mesh, in the direction of travel (world, m).
  Vec3 startPos{0};
  Vec3 endPos{0};
  /// The link component and its object (empty when the link object is gone).
  Ref<NavLink> link;
  Ref<SceneObject> linkObject;
};

}  // namespace eng
