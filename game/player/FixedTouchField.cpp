#include "player/FixedTouchField.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"

ENG_COMPONENT(FixedTouchField);

void FixedTouchField::onWake() { Instance.reset(this); }

void FixedTouchField::onFrame() {
  if (!Pressed) {
    TouchDist = eng::Vec2{0};
    return;
  }
  const eng::Input& in = eng::input();
  // The pointer id is read as an index into this frame's touches; the mouse stands in otherwise.
  const eng::Vec2 now = PointerId >= 0 && PointerId < in.touchCount() ? in.touch(PointerId).position : in.mousePosition();
  TouchDist = now - PointerOld;
  PointerOld = now;
}

void FixedTouchField::onPointerDown(const eng::PointerEvent& e) {
  Pressed = true;
  PointerId = e.pointerId;
  PointerOld = e.position;
}

void FixedTouchField::onPointerUp(const eng::PointerEvent&) { Pressed = false; }
