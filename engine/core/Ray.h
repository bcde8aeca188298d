#pragma once
// A half-line in world space, shared by camera picking and physics queries.
#include "engine/core/Types.h"

namespace eng {

struct Ray {
  /// Start point in world units.
  Vec3 origin{0};
  /// Unit direction.
  Vec3 direction{0, 0, 1};
  /// The point `distance` world units along the ray.
  Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
