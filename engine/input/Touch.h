#pragma once
// One finger on the screen as game code reads it. Positions are screen pixels with the origin at
// the bottom-left corner and y up.
#include "engine/core/Types.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  /// Small id, stable while the finger stays down (the lowest free number when it touched).
  int id = 0;
  Vec2 position{0};
  /// Movement since the previous frame, in pixels (0 in the frame it began).
  Vec2 delta{0};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
