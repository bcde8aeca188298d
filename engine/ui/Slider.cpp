/*
 * Keeps a number between two limits and mirrors it in the anchors of a fill and a handle
 * rectangle. A press or drag becomes a 0..1 fraction in setFromPointer, then a value in
 * setNormalizedValue, and ends in setValue, which stores it, redraws and notifies. Loading and
 * waking clamp the stored value directly, so neither runs onValueChanged from here.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
bool vertical(Slider::Direction d) { return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom; }
bool reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
}  // namespace

float Slider::clampValue(float v) const {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  const float next = clampValue(v);
  // Compared after clamping and rounding: with wholeNumbers, a drag from 2.1 to 2.4 stays at 2 and
  // sends no event.
  const bool changed = next != value_;
  value_ = next;
  updateVisuals();
  // Runs last, so that listeners find the stored value and the visuals already up to date.
  if (changed) onValueChanged.invoke(EventArg::ofFloat(value_));
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

float Slider::normalizedValue() const { return mathx::inverseLerp(minValue, maxValue, value_); }

void Slider::setNormalizedValue(float t) { setValue(mathx::lerp(minValue, maxValue, t)); }

void Slider::updateVisuals() {
  const float t = normalizedValue();
  const int axis = vertical(direction) ? 1 : 0;
  const bool rev = reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    Image* img = fill->object().getComponent<Image>();
    if (img && img->type == Image::Type::Filled) {
      // A filled image shows the value by its fill; its rectangle keeps the whole area.
      img->fillAmount = t;
      fill->anchorMin = Vec2{0};
      fill->anchorMax = Vec2{1};
    } else {
      // Both anchors start at the full area and one edge then moves in. At t = 0.25 the fill spans
      // 0 to 0.25, or 0.75 to 1 when reversed.
      fill->anchorMin = Vec2{0};
      fill->anchorMax = Vec2{1};
      if (rev) fill->anchorMin[axis] = 1 - t;
      else fill->anchorMax[axis] = t;
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = Vec2{0};
    handle->anchorMax = Vec2{1};
    // Both anchors meet at the value along the axis, while across it they keep the full area.
    handle->anchorMin[axis] = handle->anchorMax[axis] = rev ? 1 - t : t;
  }
}

bool Slider::wantsPointer(PointerEventType t) const {
  return t != PointerEventType::Click && t != PointerEventType::Scroll;
}

void Slider::setFromPointer(const PointerEvent& e) {
  if (!isInteractable()) return;
  // Values map onto the area the fill or the handle moves in.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = object().getComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->screenPointToLocal(e.position, e.camera, local)) return;
  const UiRect r = area->rect();
  const int axis = vertical(direction) ? 1 : 0;
  const float extent = axis ? r.height : r.width;
  // An area without length cannot be divided by, so the value stays as it is.
  if (extent <= 0) return;
  // On a 200 wide area, a press 50 from its left edge gives 0.25, or 0.75 for RightToLeft. Presses
  // beyond the ends give 0 or 1.
  float t = std::clamp((local[axis] - r.min()[axis]) / extent, 0.0f, 1.0f);
  if (reversed(direction)) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  setFromPointer(e);
}

void Slider::onDrag(const PointerEvent& e) { setFromPointer(e); }

void Slider::onWake() {
  // The default child is looked up only when no fill was assigned.
  if (!fillRect)
    if (Transform* t = transform().find("Fill Area/Fill")) fillRect.reset(t->object().getComponent<RectTransform>());
  Selectable::onWake();
  value_ = clampValue(value_);
  updateVisuals();
}

void Slider::onLoaded() { value_ = clampValue(value_); }

void Slider::fields(FieldVisitor& v) {
  Selectable::fields(v);
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("wholeNumbers", wholeNumbers);
  v("value", value_);
  v("direction", direction);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
  v("onValueChanged", onValueChanged);
}

}  // namespace eng
