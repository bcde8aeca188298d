#pragma once
// Implemented by components that react to the pointer (buttons, sliders, the touch stick). The
// event goes to the nearest object at or above the hit widget that has an enabled handler
// wanting that kind of event; every such handler on that object receives it.
#include "engine/ui/PointerEvent.h"

namespace eng {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Which events this handler takes (all by default); the others pass to objects above.
  virtual bool wantsPointer(PointerEventType) const { return true; }

  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  /// Down and up on the same object without a drag taken elsewhere.
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onScroll(const PointerEvent&) {}
};

}  // namespace eng
