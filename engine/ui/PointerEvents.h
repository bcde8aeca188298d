#pragma once
// Designer event lists for pointer moments on a widget: the pointer entering or leaving it (a
// hover with the mouse, a finger landing with touch), going down, coming up and dragging. Sits
// beside a button or any graphic; it takes only the kinds of event it has listeners for, so a
// button's clicks and a parent's drags still reach them.
#include "engine/data/EventList.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class PointerEvents : public Behaviour, public PointerHandler {
 public:
  EventList entered;
  EventList exited;
  EventList pressed;
  EventList released;
  /// The lists, written in scene files as onPointerEnter, onPointerExit, onPointerDown,
  /// onPointerUp and onDrag; `dragged` runs on every drag movement, dragDelta() holding it.
  EventList dragged;

  /// Movement of the drag event being delivered (pixels, y up).
  Vec2 dragDelta() const { return dragDelta_; }

  bool wantsPointer(PointerEventType t) const override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void fields(FieldVisitor& v) override;

 private:
  Vec2 dragDelta_{0};
};

}  // namespace eng
