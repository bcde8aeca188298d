/*
 * Scrolls by changing the content's anchoredPosition, with content and viewport bounds compared in
 * the viewport's space. Drags, wheel notches and scrollTo() all pass through scrollBy(), which
 * skips axes that are switched off and then clamps. Clamping also runs after each frame. Positions
 * come from the layout rather than from the transforms, so a change counts at once, before the
 * next layout pass.
 */
#include "engine/ui/ScrollView.h"

#include "engine/data/Fields.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

/// Position of r's pivot in the space of `ancestor`, from the layout (rotation and scale of the
/// rectangles in between are not taken into account).
Vec2 offsetIn(const RectTransform& ancestor, const RectTransform& r) {
  Vec2 p{0};
  // Adds up layout positions until `ancestor` is reached; if it is not above r, the sum runs to
  // the topmost rectangle.
  for (const RectTransform* c = &r; c && c != &ancestor; c = c->parentRect()) p += c->layoutPosition();
  return p;
}

UiRect boundsIn(const RectTransform& ancestor, const RectTransform& r) {
  UiRect b = r.rect();
  const Vec2 o = offsetIn(ancestor, r);
  b.x += o.x;
  b.y += o.y;
  return b;
}

/// Shift along one axis that keeps [lo, hi] covering [vlo, vhi], or aligns its start edge when
/// it is the smaller one (`fromTop`: the upper edge).
float clampShift(float lo, float hi, float vlo, float vhi, bool fromTop) {
  // For a view of 0 to 100, content at 20 to 220 shifts by -20 and content at -50 to 150 stays
  // put. Content at 0 to 50 is smaller, so with fromTop it shifts by 50 to touch the upper edge.
  if (hi - lo <= vhi - vlo) return fromTop ? vhi - hi : vlo - lo;
  if (lo > vlo) return vlo - lo;
  if (hi < vhi) return vhi - hi;
  return 0;
}

}  // namespace

RectTransform* ScrollView::viewportRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return object().getComponent<RectTransform>();
}

UiRect ScrollView::contentBounds() const {
  const RectTransform* v = viewportRect();
  const RectTransform* c = content.get();
  if (!v || !c) return {};
  return boundsIn(*v, *c);
}

void ScrollView::clampContent() {
  RectTransform* v = viewportRect();
  RectTransform* c = content.get();
  if (!v || !c) return;
  const UiRect vb = v->rect(), cb = contentBounds();
  // layoutPosition() adds anchoredPosition unscaled, so a shift of the bounds can be added to it
  // directly.
  if (horizontal) c->anchoredPosition.x += clampShift(cb.x, cb.x + cb.width, vb.x, vb.x + vb.width, false);
  if (vertical) c->anchoredPosition.y += clampShift(cb.y, cb.y + cb.height, vb.y, vb.y + vb.height, true);
}

void ScrollView::scrollBy(Vec2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (horizontal) c->anchoredPosition.x += delta.x;
  if (vertical) c->anchoredPosition.y += delta.y;
  clampContent();
}

Vec2 ScrollView::normalizedPosition() const {
  const RectTransform* v = viewportRect();
  if (!v || !content) return {0, 1};
  const UiRect vb = v->rect(), cb = contentBounds();
  const float rx = cb.width - vb.width, ry = cb.height - vb.height;
  // With content 300 wide starting at -50 and a view 100 wide at 0, rx is 200 and x is 50 / 200 =
  // 0.25. Content that does not exceed the view reports 0 for x and 1 for y, which also avoids
  // dividing by zero.
  return {rx > 0 ? (vb.x - cb.x) / rx : 0.0f, ry > 0 ? (vb.y - cb.y) / ry : 1.0f};
}

void ScrollView::setNormalizedPosition(Vec2 p) {
  RectTransform* v = viewportRect();
  RectTransform* c = content.get();
  if (!v || !c) return;
  const UiRect vb = v->rect(), cb = contentBounds();
  const float rx = cb.width - vb.width, ry = cb.height - vb.height;
  // Solves the formula of normalizedPosition() for the content's edge: p.x 0.25 with rx 200 puts
  // it 50 left of the view's edge. The difference from the present edge is added.
  if (horizontal && rx > 0) c->anchoredPosition.x += (vb.x - p.x * rx) - cb.x;
  if (vertical && ry > 0) c->anchoredPosition.y += (vb.y - p.y * ry) - cb.y;
  // Brings a p outside 0 to 1 back to the nearest end.
  clampContent();
}

void ScrollView::scrollTo(const RectTransform& child) {
  RectTransform* v = viewportRect();
  if (!v || !content) return;
  const UiRect vb = v->rect(), b = boundsIn(*v, child);
  Vec2 shift{0};
  if (b.x + b.width > vb.x + vb.width) shift.x = (vb.x + vb.width) - (b.x + b.width);
  // Tested after the right edge so that the left edge wins when the child is wider than the view;
  // below, the top edge wins likewise.
  if (b.x + shift.x < vb.x) shift.x = vb.x - b.x;
  if (b.y < vb.y) shift.y = vb.y - b.y;
  if (b.y + b.height + shift.y > vb.y + vb.height) shift.y = (vb.y + vb.height) - (b.y + b.height);
  scrollBy(shift);
}

float ScrollView::unitsPerPixel() const {
  const Canvas* c = viewportRect() ? viewportRect()->rootCanvas() : nullptr;
  if (!c || !c->isOverlay()) return 1;
  // Drag deltas are in pixels: at a canvas scale of 2, a drag of 10 pixels moves the content 5
  // units.
  return 1.0f / c->overlayScale({static_cast<float>(screen::width()), static_cast<float>(screen::height())});
}

bool ScrollView::wantsPointer(PointerEventType t) const {
  return t == PointerEventType::BeginDrag || t == PointerEventType::Drag || t == PointerEventType::EndDrag ||
         t == PointerEventType::Scroll;
}

void ScrollView::onDrag(const PointerEvent& e) { scrollBy(e.delta * unitsPerPixel()); }

void ScrollView::onScroll(const PointerEvent& e) {
  // A positive scroll moves the content down and so reveals what lies above. With both axes on,
  // the wheel drives only the vertical one.
  const float d = -e.scroll * scrollSensitivity;
  scrollBy(vertical ? Vec2{0, d} : Vec2{d, 0});
}

void ScrollView::onAfterFrame() { clampContent(); }

void ScrollView::fields(FieldVisitor& v) {
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("scrollSensitivity", scrollSensitivity);
}

}  // namespace eng
