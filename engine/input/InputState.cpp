/*
 * Finds a finger by id; the pointer refers into `touches`.
 */
#include "engine/input/InputState.h"

namespace eng {

const TouchPoint* InputState::findTouch(int id) const {
  for (const TouchPoint& t : touches)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace eng
