/*
 * Walks the scene once and turns its marked colliders and link components into bake input.
 * Triangles go straight into the output geometry, while links also fill a parallel list whose
 * positions supply their ids.
 */
#include "engine/nav/NavSceneGeometry.h"

#include <algorithm>

#include "engine/nav/NavLink.h"
#include "engine/nav/NavStatic.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace eng {

void NavSceneGeometry::collect(Scene& scene, const NavBakeSettings& settings, NavGeometry& out,
                               std::vector<Ref<NavLink>>& links) {
  std::vector<Vec3> tris;
  scene.forEachObject(false, [&](SceneObject& o) {
    const NavStatic* marker = o.getComponentInParent<NavStatic>();
    if (marker) {
      for (Collider* c : o.getComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger()) continue;
        tris.clear();
        c->appendWorldTriangles(tris);
        out.addTriangles(tris, marker->walkable);
      }
    }
    for (NavLink* l : o.getComponents<NavLink>()) {
      if (!l->enabled()) continue;
      links.emplace_back(l);
      NavGeometry::Link link;
      link.start = l->startPosition();
      link.end = l->endPosition();
      // Half the width, but at least the agent's radius: width 1 with radius 0.6 gives 0.6.
      link.radius = std::max(l->width * 0.5f, settings.agentRadius);
      link.bidirectional = l->bidirectional;
      // Read after the append, so the first link gets 1 and 0 stays free for "no link".
      link.userId = static_cast<std::uint32_t>(links.size());
      out.links.push_back(link);
    }
    return true;
  });
}

}  // namespace eng
