#pragma once
// A camera as the UI sees it: what world-space canvases are drawn through and how pointer events
// on them and on 3D objects map screen points to rays. Screen pixels, origin bottom-left, y up.
#include "engine/core/Types.h"

namespace eng {

struct UiCamera {
  /// Projection times view (world -> clip space, OpenGL conventions).
  Mat4 viewProjection{1};
  /// Size of the screen the camera draws to, in pixels.
  Vec2 screenSize{1280, 720};

  /// Screen point of a world point; false when the point lies behind the camera.
  bool worldToScreen(Vec3 world, Vec2& screen) const;
  /// World-space ray through a screen point (origin on the near plane, unit direction).
  void screenRay(Vec2 screen, Vec3& origin, Vec3& direction) const;
};

}  // namespace eng
