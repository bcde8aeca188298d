/*
 * Lays children out in equal cells, filling each row from the left before starting the next one
 * down. arrange() asks columnsFor() for the column count, sizes the block of cells, optionally
 * resizes the group to it, and then places each child.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

int GridLayout::columnsFor(int count, float innerWidth) const {
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount:
      // Rounds up so that the rows suffice: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
      return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::Flexible:
      break;
  }
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return std::max(1, count);
  // The last column needs no spacing after it, so one spacing is added to the width: 320 wide with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The small constant absorbs rounding error.
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 1e-3f) / step)));
}

void GridLayout::arrange(RectTransform& self) {
  const auto& kids = layoutChildren(self);
  const int n = static_cast<int>(kids.size());
  const Vec2 pad0{padding.x, padding.z};  // left, top
  const Vec2 padSum{padding.x + padding.y, padding.z + padding.w};
  UiRect r = self.rect();
  const int cols = columnsFor(n, r.width - padSum.x);
  const int usedCols = std::max(1, std::min(cols, n));
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  const Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                   rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0};
  // The size must change before the start point is worked out, which uses the rectangle read again
  // here.
  if (fitToContent) {
    self.setSize(block + padSum);
    r = self.rect();
  }
  const Vec2 align = alignmentFactor(childAlignment);
  const Vec2 start{pad0.x + (r.width - padSum.x - block.x) * align.x,
                   pad0.y + (r.height - padSum.y - block.y) * (1 - align.y)};
  for (int i = 0; i < n; ++i) {
    const Vec2 cell{static_cast<float>(i % cols), static_cast<float>(i / cols)};
    place(*kids[i], start + cell * (cellSize + spacing), cellSize);
  }
}

void GridLayout::fields(FieldVisitor& v) {
  LayoutGroup::fields(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
}

}  // namespace eng
