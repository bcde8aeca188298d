#pragma once
// Collects bake input from a scene: the colliders under NavStatic objects and the NavLink components.
#include <vector>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/scene/Ref.h"

namespace eng {

class NavLink;
class Scene;

class NavSceneGeometry {
 public:
  /// Appends every non-trigger collider of an active object covered by a NavStatic (its own
  /// or its nearest ancestor's) to `out`, and one link per active NavLink. Link user ids are
  /// 1 + the index in `links`, where each link component is appended.
  static void collect(Scene& scene, const NavBakeSettings& settings, NavGeometry& out,
                      std::vector<Ref<NavLink>>& links);
};

}  // namespace eng
