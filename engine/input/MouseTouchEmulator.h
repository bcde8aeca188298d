#pragma once
// Turns the mouse into fingers so that touch controls can be played on a desktop: the primary
// button drives one finger; releasing it while a modifier key is held leaves that finger down
// (pinned) until the modifier is released, so the next press adds a second finger.
#include <vector>

#include "engine/input/InputState.h"

namespace eng {

class MouseTouchEmulator {
 public:
  /// Updates the emulated fingers in `next` from its mouse button, modifier and position.
  void apply(InputState& next, Key modifier);
  /// Lifts every emulated finger from `next` and forgets them.
  void release(InputState& next);
  /// Forgets the emulated fingers without touching any state.
  void reset();

 private:
  int activeId_ = -1;
  std::vector<int> pinned_;
};

/// Lowest id that no finger in `s` uses.
int lowestFreeTouchId(const InputState& s);

}  // namespace eng
