// A scroll view keeps its content within bounds, scrolls a child into view, follows drags and
// the wheel, and clips what lies outside its viewport.
#include "UiFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"

using eng::Vec2;

namespace {

class ScrollTest : public UiTest {
 protected:
  /// A 200 x 100 view at the screen centre over eight 50-unit rows (400 units of content).
  void build() {
    auto& root = canvas();
    auto& view = rect(root, "View", {200, 100});
    view.object().addComponent<eng::Image>();
    scroll = &view.object().addComponent<eng::ScrollView>();
    content = &rect(view.object(), "Content", {0, 400}, {0, 0}, {0.5f, 1}, {0, 1}, {1, 1});
    content->object().addComponent<eng::VerticalLayout>().childControlWidth = true;
    for (int i = 0; i < 8; ++i) {
      rows.push_back(&target(content->object(), "Row", {200, 50}));
      rows.back()->takesDrag = false;
    }
    scroll->content.reset(content);
    frame();
  }
  eng::ScrollView* scroll = nullptr;
  eng::RectTransform* content = nullptr;
  std::vector<PointerProbe*> rows;
};

TEST_F(ScrollTest, ScrollToChildMovesTheLeastAndStaysInBounds) {
  build();
  EXPECT_EQ(scroll->normalizedPosition(), Vec2(0, 1));
  scroll->scrollTo(*rows[5]->object().getComponent<eng::RectTransform>());  // rows 250..300 down
  EXPECT_EQ(content->anchoredPosition.y, 200);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f / 3.0f, 1e-5);
  scroll->scrollTo(*rows[0]->object().getComponent<eng::RectTransform>());
  EXPECT_EQ(content->anchoredPosition.y, 0);
  scroll->scrollBy({0, 1000});
  EXPECT_EQ(content->anchoredPosition.y, 300);
  EXPECT_EQ(content->anchoredPosition.x, 0);  // not horizontal
  scroll->setNormalizedPosition({0, 0.5f});
  EXPECT_EQ(content->anchoredPosition.y, 150);
}

TEST_F(ScrollTest, DragAndWheelScrollTheContent) {
  build();
  auto& in = eng::input();
  in.touchDown(0, at(0, 0));
  frame();
  in.touchMove(0, at(0, 40));
  frame();
  in.touchUp(0);
  frame();
  EXPECT_EQ(content->anchoredPosition.y, 40);
  EXPECT_EQ(rows[0]->presses(), (std::vector<std::string>{"down", "up"}));  // the drag took the press
  in.setMousePosition(at(0, 0));
  in.addScroll(-1);
  frame();
  EXPECT_EQ(content->anchoredPosition.y, 60);
}

TEST_F(ScrollTest, RowsOutsideTheViewportCannotBeHit) {
  build();
  tap(at(0, -75));  // where row 2 lies, below the viewport
  for (PointerProbe* r : rows) EXPECT_TRUE(r->presses().empty());
  tap(at(0, 25));
  EXPECT_EQ(rows[0]->presses().size(), 3u);
}

}  // namespace
