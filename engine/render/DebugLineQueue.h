#pragma once
// Internal: the lines queued through debugdraw, read by the renderer.
#include <vector>

#include "engine/core/Types.h"

namespace eng::debugdraw {

struct QueuedLine {
  Vec3 a, b;
  Color color;
  /// Unscaled time after which the line goes; negative: after the next drawn frame.
  double until;
};

/// Lines to draw this frame.
const std::vector<QueuedLine>& queued();
/// Drops the lines whose time is over (end of a frame).
void expire(double unscaledNow);

}  // namespace eng::debugdraw
