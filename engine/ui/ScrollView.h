#pragma once
// A viewport onto a larger content rectangle, moved by dragging and by the wheel, and clipped
// to the viewport when drawn. The content is a child of the viewport.
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

namespace eng {

class RectTransform;

class ScrollView : public Behaviour, public PointerHandler {
 public:
  Ref<RectTransform> content;
  /// The visible window (default: this object's rectangle).
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  /// Canvas units moved per wheel notch.
  float scrollSensitivity = 20;

  /// Scroll position, 0..1 on each axis: x 0 = left edge shown, y 1 = top edge shown.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  /// Moves the content by the least amount that shows all of `child` (a descendant of it).
  void scrollTo(const RectTransform& child);
  /// Moves the content by `delta` canvas units, kept within its bounds.
  void scrollBy(Vec2 delta);
  /// The rectangle that clips the content.
  RectTransform* viewportRect() const;

  bool wantsPointer(PointerEventType t) const override;
  void onDrag(const PointerEvent& e) override;
  void onScroll(const PointerEvent& e) override;
  /// Keeps the content within its bounds after its size changed.
  void onAfterFrame() override;
  void fields(FieldVisitor& v) override;

 private:
  /// Content bounds in the viewport's space.
  UiRect contentBounds() const;
  /// Canvas units per screen pixel for drags.
  float unitsPerPixel() const;
  void clampContent();
};

}  // namespace eng
