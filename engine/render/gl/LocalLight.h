#pragma once
// Internal: a point or spot light as the surface shader takes it.
#include "engine/core/Types.h"

namespace eng::gl {

struct LocalLight {
  Vec3 position{0};
  float range = 0;
  Vec3 color{0};
  /// Cosine of the cone's outer edge; kPointCone for a point light.
  float cosOuter = -2;
  Vec3 direction{0, 0, 1};
  float cosInner = 1;
  static constexpr float kPointCone = -2;
  /// True for a spot light with a cone to draw (false for a point light).
  bool spot() const { return cosOuter > kPointCone && cosInner > cosOuter; }
};

}  // namespace eng::gl
