#pragma once
// An axis-aligned box in world or local units (centre and half-size).
#include <glm/common.hpp>

#include "engine/core/Types.h"

namespace eng {

struct Bounds {
  /// Centre of the box.
  Vec3 center{0};
  /// Half of the size on each axis (never negative).
  Vec3 extents{0};

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  /// Box spanning two corners.
  static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  bool contains(Vec3 p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
  bool intersects(const Bounds& o) const {
    return glm::all(glm::lessThanEqual(glm::abs(o.center - center), extents + o.extents));
  }
  /// Grows the box to hold p.
  void encapsulate(Vec3 p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void encapsulate(const Bounds& o) { *this = fromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }
  /// The box around this box after transforming it by m (exact for rotations and scales).
  Bounds transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1));
    const glm::mat3 a = glm::mat3(m);
    const Vec3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
    return {c, e};
  }
};

}  // namespace eng
