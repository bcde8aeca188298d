/*
 * Maps world points to screen pixels and screen points back to world rays through one matrix.
 */
#include "engine/ui/UiCamera.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace eng {

bool UiCamera::worldToScreen(Vec3 world, Vec2& screen) const {
  const Vec4 clip = viewProjection * Vec4(world, 1);
  // At or behind the eye w is zero or negative, and dividing by it would blow up or mirror the
  // point.
  if (clip.w <= 1e-6f) return false;
  const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
  screen = (ndc * 0.5f + 0.5f) * screenSize;
  return true;
}

void UiCamera::screenRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
  const Vec2 ndc = screen / screenSize * 2.0f - 1.0f;
  const Mat4 inv = glm::inverse(viewProjection);
  // Depths -1 and 1 are OpenGL's near and far planes; dividing by w afterwards undoes the
  // perspective.
  Vec4 nearP = inv * Vec4(ndc, -1, 1);
  Vec4 farP = inv * Vec4(ndc, 1, 1);
  nearP /= nearP.w;
  farP /= farP.w;
  origin = Vec3(nearP);
  direction = glm::normalize(Vec3(farP) - Vec3(nearP));
}

}  // namespace eng
