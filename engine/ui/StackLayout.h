#pragma once
// Children one after another along an axis (the base of VerticalLayout and HorizontalLayout).
#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace eng {

class StackLayout : public LayoutGroup {
 public:
  /// Gap between children along the axis.
  float spacing = 0;
  /// Give every child the group's inner width (vertical) ...
  bool childControlWidth = false;
  /// ... or inner height (horizontal) across the axis.
  bool childControlHeight = false;

  void arrange(RectTransform& self) override;
  void fields(FieldVisitor& v) override;

 protected:
  explicit StackLayout(int axis) : axis_(axis) {}

 private:
  int axis_;  // 0 horizontal, 1 vertical
  std::vector<Vec2> sizes_;  // arrange's, kept from pass to pass
};

}  // namespace eng
