#pragma once
// Input of a bake: world-space triangles, each walkable or an obstruction, and the off-mesh links.
#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

struct NavGeometry {
  /// A point-to-point connection the agents may path through (a vault, a climb, a gap).
  struct Link {
    Vec3 start{0}, end{0};
    /// Radius within which each end snaps to the mesh (m).
    float radius = 0.5f;
    bool bidirectional = true;
    /// Returned by the mesh for this link (0 means none).
    std::uint32_t userId = 0;
  };

  /// Three consecutive points per triangle, any winding.
  std::vector<Vec3> triangles;
  /// One flag per triangle: false marks an obstruction that carves the mesh.
  std::vector<bool> walkable;
  std::vector<Link> links;

  /// Appends triangles (three points each) with one walkable flag for all of them.
  void addTriangles(const std::vector<Vec3>& points, bool isWalkable);
  /// Appends the twelve triangles of an axis-aligned box given by its centre and full size.
  void addBox(Vec3 center, Vec3 size, bool isWalkable = true);
  std::size_t triangleCount() const { return walkable.size(); }
  bool empty() const { return walkable.empty(); }
};

}  // namespace eng
