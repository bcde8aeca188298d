/*
 * Turns a finished click into the button's event. Clicks and direct callers share press(), so
 * onClick runs only while the button is active, enabled and interactable, whichever way it is
 * triggered.
 */
#include "engine/ui/Button.h"

#include "engine/data/Fields.h"

namespace eng {

bool Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return false;
  onClick.invoke();
  return true;
}

bool Button::wantsPointer(PointerEventType t) const {
  return t != PointerEventType::BeginDrag && t != PointerEventType::Drag && t != PointerEventType::EndDrag &&
         t != PointerEventType::Scroll;
}

void Button::onPointerClick(const PointerEvent&) { press(); }

void Button::fields(FieldVisitor& v) {
  Selectable::fields(v);
  v("onClick", onClick);
  v("cancel", cancel);
}

}  // namespace eng
