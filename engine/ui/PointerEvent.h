#pragma once
// A pointer (finger or mouse) event as widgets receive it. Positions are screen pixels with the
// origin at the bottom-left corner and y up.
#include "engine/core/Types.h"

namespace eng {

class SceneObject;
struct UiCamera;

/// Pointer id of the mouse's primary button (fingers use their touch ids, 0 and up).
inline constexpr int kMousePointerId = -1;

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag, Enter, Exit, Scroll };

struct PointerEvent {
  /// Touch id, or kMousePointerId.
  int pointerId = kMousePointerId;
  Vec2 position{0};
  /// Movement since the previous event of this pointer.
  Vec2 delta{0};
  /// Where the pointer went down.
  Vec2 pressPosition{0};
  /// Camera that the target's canvas is seen through; nullptr on overlay canvases.
  const UiCamera* camera = nullptr;
  /// The topmost object under the pointer (nullptr when none).
  SceneObject* hit = nullptr;
  /// Wheel notches (Scroll events).
  float scroll = 0;
  bool dragging = false;
};

}  // namespace eng
