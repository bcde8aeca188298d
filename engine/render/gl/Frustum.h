#pragma once
// Internal: the six planes of a view-projection, for dropping what a camera cannot see.
#include <glm/glm.hpp>

#include "engine/core/Types.h"

namespace eng::gl {

struct Frustum {
  Vec4 planes[6];

  explicit Frustum(const Mat4& viewProj) {
    const Mat4 m = glm::transpose(viewProj);
    planes[0] = m[3] + m[0];
    planes[1] = m[3] - m[0];
    planes[2] = m[3] + m[1];
    planes[3] = m[3] - m[1];
    planes[4] = m[3] + m[2];
    planes[5] = m[3] - m[2];
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  /// False when the sphere lies wholly outside a plane.
  bool sees(Vec3 centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace eng::gl
