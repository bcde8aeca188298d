/*
 * Passes pointer events on to listener lists. wantsPointer() claims a kind of event only while its
 * list has listeners, and the matching handler then invokes that list.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/data/Fields.h"

namespace eng {

bool PointerEvents::wantsPointer(PointerEventType t) const {
  switch (t) {
    case PointerEventType::Enter: return !entered.empty();
    case PointerEventType::Exit: return !exited.empty();
    case PointerEventType::Down: return !pressed.empty();
    case PointerEventType::Up: return !released.empty();
    // A drag needs its beginning taken too, or the router hands it to an object above.
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag: return !dragged.empty();
    // Clicks, scrolls and drag ends are left for objects above.
    default: return false;
  }
}

void PointerEvents::onPointerEnter(const PointerEvent&) { entered.invoke(); }
void PointerEvents::onPointerExit(const PointerEvent&) { exited.invoke(); }
void PointerEvents::onPointerDown(const PointerEvent&) { pressed.invoke(); }
void PointerEvents::onPointerUp(const PointerEvent&) { released.invoke(); }
void PointerEvents::onBeginDrag(const PointerEvent&) {}

// Listeners get no argument and read the movement through dragDelta(), which holds it only while
// the list runs and is zero again afterwards.
void PointerEvents::onDrag(const PointerEvent& e) {
  dragDelta_ = e.delta;
  dragged.invoke();
  dragDelta_ = Vec2(0);
}

void PointerEvents::fields(FieldVisitor& v) {
  v("onPointerEnter", entered);
  v("onPointerExit", exited);
  v("onPointerDown", pressed);
  v("onPointerUp", released);
  v("onDrag", dragged);
}

}  // namespace eng
