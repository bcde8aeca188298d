#pragma once
// Children in a grid of equal cells, row by row from the upper-left corner.
#include "engine/data/Fields.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayout : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// Flexible fits as many columns as the width allows.
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  /// Columns used for `count` children in a group of this inner width.
  int columnsFor(int count, float innerWidth) const;
  void arrange(RectTransform& self) override;
  void fields(FieldVisitor& v) override;
};

template <>
struct EnumNames<GridLayout::Constraint> {
  static std::vector<std::string_view> names() { return {"Flexible", "FixedColumnCount", "FixedRowCount"}; }
};

}  // namespace eng
