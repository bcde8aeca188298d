// A canvas written without a rectangle of its own still covers the screen.
#include "UiFixture.h"

namespace {

TEST_F(UiTest, CanvasWithoutItsOwnRectangleCoversTheScreen) {
  auto& o = world.scene().create("HUD");
  auto& c = o.addComponent<eng::Canvas>();
  c.scaleWithScreen = false;
  ASSERT_NE(o.getComponent<eng::RectTransform>(), nullptr);
  auto& corner = target(o, "Corner", {100, 50});
  auto& r = *corner.object().getComponent<eng::RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {1, 0};
  r.anchoredPosition = {-10, 10};
  frame();
  EXPECT_EQ(ui->raycast({1280 - 60, 35}), &corner.object());
  EXPECT_EQ(ui->raycast({640, 360}), nullptr);
}

}  // namespace
