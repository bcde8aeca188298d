/*
 * Edits the touch list of the given state in place: a press adds a finger at the mouse, later
 * calls move it, and a release lifts or pins it. Fingers are found again by id, so the touches
 * must be carried over from one call's state to the next.
 */
#include "engine/input/MouseTouchEmulator.h"

#include <algorithm>

namespace eng {

namespace {
void removeTouch(InputState& s, int id) {
  std::erase_if(s.touches, [id](const TouchPoint& t) { return t.id == id; });
}
}  // namespace

int lowestFreeTouchId(const InputState& s) {
  int id = 0;
  while (s.findTouch(id)) ++id;
  return id;
}

void MouseTouchEmulator::apply(InputState& next, Key modifier) {
  const bool down = next.key(Key::Mouse0);
  const bool hold = next.key(modifier);

  if (activeId_ >= 0) {
    if (down) {
      for (TouchPoint& t : next.touches)
        if (t.id == activeId_) t.position = next.mousePosition;
    } else {
      // A pinned finger keeps its id: with 0 pinned, the next press takes 1.
      if (hold) pinned_.push_back(activeId_);
      else removeTouch(next, activeId_);
      activeId_ = -1;
    }
  } else if (down) {
    activeId_ = lowestFreeTouchId(next);
    next.touches.push_back({activeId_, next.mousePosition});
  }

  if (!hold) {
    // Pinned fingers lift even while the active one is still down.
    for (int id : pinned_) removeTouch(next, id);
    pinned_.clear();
  }
  next.mouseIsTouch = true;
}

void MouseTouchEmulator::release(InputState& next) {
  if (activeId_ >= 0) removeTouch(next, activeId_);
  for (int id : pinned_) removeTouch(next, id);
  reset();
  next.mouseIsTouch = false;
}

void MouseTouchEmulator::reset() {
  activeId_ = -1;
  pinned_.clear();
}

}  // namespace eng
