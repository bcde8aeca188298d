// Grids and stacks place their active children, and can grow to hold them.
#include "UiFixture.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/VerticalLayout.h"

using eng::Vec2;

namespace {

// Three 100-wide cells with two 10-wide gaps take 320 of the 330 units, and a fourth would need
// 430. With child 2 inactive, child 3 moves up to the third cell, centred at 2 * 110 + 50 = 270,
// and child 5 becomes the second cell of the second row.
TEST_F(UiTest, GridFillsRowsFromTheUpperLeft) {
  auto& root = canvas();
  auto& group = rect(root, "Grid", {330, 200});
  auto& grid = group.object().addComponent<eng::GridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 10};
  std::vector<eng::RectTransform*> kids;
  for (int i = 0; i < 6; ++i) kids.push_back(&rect(group.object(), "Cell", {1, 1}));
  kids[2]->object().setActive(false);  // inactive children take no cell
  frame();
  EXPECT_EQ(grid.columnsFor(5, 330), 3);
  EXPECT_EQ(kids[0]->anchoredPosition, Vec2(50, -25));
  EXPECT_EQ(kids[3]->anchoredPosition, Vec2(270, -25));
  EXPECT_EQ(kids[5]->anchoredPosition, Vec2(160, -85));
  EXPECT_EQ(kids[5]->sizeDelta, Vec2(100, 50));
  // The same cell measured from the group's centre: the upper-left corner is at (-165, 100), and
  // adding (160, -85) gives (-5, 15).
  EXPECT_EQ(kids[5]->layoutPosition(), Vec2(-5, 15));
}

TEST_F(UiTest, GridWithFixedColumnsGrowsToItsContent) {
  auto& root = canvas();
  auto& group = rect(root, "Grid", {10, 10});
  auto& grid = group.object().addComponent<eng::GridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 10};
  grid.padding = {5, 5, 5, 5};
  grid.constraint = eng::GridLayout::Constraint::FixedColumnCount;
  grid.fitToContent = true;
  for (int i = 0; i < 5; ++i) rect(group.object(), "Cell", {1, 1});
  frame();
  // The size bears out two columns and three rows: 5 + 100 + 10 + 100 + 5 wide and 5 + 3 * 50 + 2
  // * 10 + 5 high.
  EXPECT_EQ(group.size(), Vec2(220, 180));
}

TEST_F(UiTest, VerticalStackPlacesChildrenDownwardsAndFits) {
  auto& root = canvas();
  auto& group = rect(root, "Messages", {200, 10});
  auto& stack = group.object().addComponent<eng::VerticalLayout>();
  stack.spacing = 5;
  stack.padding = {10, 10, 10, 0};
  stack.childControlWidth = true;
  stack.fitToContent = true;
  auto& a = rect(group.object(), "A", {50, 20});
  auto& b = rect(group.object(), "B", {50, 30});
  auto& c = rect(group.object(), "C", {50, 40});
  frame();
  // The width stays at 200 and only the height grows: 10 of padding, 20 + 30 + 40 of children and
  // two gaps of 5.
  EXPECT_EQ(group.size(), Vec2(200, 110));
  EXPECT_EQ(a.anchoredPosition, Vec2(100, -20));
  EXPECT_EQ(b.anchoredPosition, Vec2(100, -50));
  EXPECT_EQ(c.anchoredPosition, Vec2(100, -90));
  // Controlled width replaces the child's own 50 with 200 less 10 on each side.
  EXPECT_EQ(c.sizeDelta, Vec2(180, 40));
}

TEST_F(UiTest, StackAlignsASmallerBlock) {
  auto& root = canvas();
  auto& group = rect(root, "Row", {100, 100});
  auto& stack = group.object().addComponent<eng::VerticalLayout>();
  stack.childAlignment = eng::Alignment::LowerRight;
  auto& a = rect(group.object(), "A", {20, 20});
  frame();
  // The block fills 80 to 100 across and down, so its centre is 10 units in from the lower-right
  // corner.
  EXPECT_EQ(a.anchoredPosition, Vec2(90, -90));
}

}  // namespace
