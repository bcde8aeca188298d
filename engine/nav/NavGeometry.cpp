/*
 * Collects bake input as flat triangle lists, keeping one walkable flag for every three points.
 */
#include "engine/nav/NavGeometry.h"

namespace eng {

void NavGeometry::addTriangles(const std::vector<Vec3>& points, bool isWalkable) {
  // Rounds down, so 7 points add 2 triangles and the last point is dropped.
  const std::size_t count = points.size() / 3;
  triangles.insert(triangles.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count * 3));
  walkable.insert(walkable.end(), count, isWalkable);
}

void NavGeometry::addBox(Vec3 center, Vec3 size, bool isWalkable) {
  const Vec3 h = size * 0.5f;
  const Vec3 c[8] = {
      center + Vec3{-h.x, -h.y, -h.z}, center + Vec3{h.x, -h.y, -h.z}, center + Vec3{h.x, -h.y, h.z},
      center + Vec3{-h.x, -h.y, h.z},  center + Vec3{-h.x, h.y, -h.z}, center + Vec3{h.x, h.y, -h.z},
      center + Vec3{h.x, h.y, h.z},    center + Vec3{-h.x, h.y, h.z},
  };
  // Corners 0 to 3 are the bottom and 4 to 7 the top; faces run top, bottom, -z, +z, -x, +x.
  static constexpr int kFaces[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1},
                                       {2, 6, 7, 3}, {0, 3, 7, 4}, {1, 5, 6, 2}};
  std::vector<Vec3> points;
  points.reserve(36);
  for (const auto& f : kFaces) {
    points.insert(points.end(), {c[f[0]], c[f[1]], c[f[2]], c[f[0]], c[f[2]], c[f[3]]});
  }
  addTriangles(points, isWalkable);
}

}  // namespace eng
