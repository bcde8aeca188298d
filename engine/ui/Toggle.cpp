/*
 * Holds an on/off flag, flipped by clicks, and shows it through the graphic's alpha. Listeners run
 * after the graphic has changed, and only on a real change.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::setIsOn(bool on) {
  // Also ends the recursion when a listener sets the same value again.
  if (on == isOn_) return;
  isOn_ = on;
  showGraphic();
  onValueChanged.invoke(EventArg::ofBool(on));
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showGraphic();
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

bool Toggle::wantsPointer(PointerEventType t) const {
  return t != PointerEventType::BeginDrag && t != PointerEventType::Drag && t != PointerEventType::EndDrag &&
         t != PointerEventType::Scroll;
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void Toggle::onWake() {
  Selectable::onWake();
  // fields fills isOn_ directly, without touching the graphic, so the two are matched here.
  showGraphic();
}

void Toggle::fields(FieldVisitor& v) {
  Selectable::fields(v);
  v("isOn", isOn_);
  v("graphic", graphic);
  v("onValueChanged", onValueChanged);
}

}  // namespace eng
