#pragma once
// A value between minValue and maxValue, shown by the fill rectangle ("Fill Area/Fill" by
// default) and an optional handle, and set by pressing or dragging along it.
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  /// Values snap to integers.
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  /// The rectangle stretched to the value (default: the child "Fill Area/Fill").
  Ref<RectTransform> fillRect;
  /// The rectangle placed at the value (optional).
  Ref<RectTransform> handleRect;
  /// Receives the new value (float) whenever it changes.
  EventList onValueChanged;

  float value() const { return value_; }
  /// Clamps (and rounds with wholeNumbers), updates the fill, runs onValueChanged on a change.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  /// The value as 0..1 between minValue and maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  /// Moves the fill and the handle to the current value.
  void updateVisuals();

  bool wantsPointer(PointerEventType t) const override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onWake() override;
  void onLoaded() override;
  void fields(FieldVisitor& v) override;

 private:
  float clampValue(float v) const;
  void setFromPointer(const PointerEvent& e);
  float value_ = 0;
};

template <>
struct EnumNames<Slider::Direction> {
  static std::vector<std::string_view> names() { return {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}; }
};

}  // namespace eng
