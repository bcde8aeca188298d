// A canvas written without a rectangle of its own still covers the screen.
#include "UiFixture.h"
#include "engine/render/Screen.h"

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

// A safe-area canvas keeps its corners' widgets inside the screen's insets and fits its whole
// reference layout in what is left; a plain canvas beside it still reaches the screen's edges.
TEST_F(UiTest, SafeAreaCanvasKeepsItsCornersInsideTheInsets) {
  eng::screen::setSafeInsets({40, 10, 60, 20});
  auto& safeObject = world.scene().create("HUD");
  auto& safe = safeObject.addComponent<eng::Canvas>();
  safe.referenceResolution = {1280, 720};
  safe.fitReference = true;
  safe.safeArea = true;
  auto& plain = canvas("Plain");
  auto corner = [&](eng::SceneObject& parent, const std::string& name, eng::Vec2 at) -> eng::SceneObject& {
    auto& img = target(parent, name, {20, 20});
    auto& r = *img.object().getComponent<eng::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = at;
    return img.object();
  };
  auto& lowLeft = corner(safeObject, "Low Left", {0, 0});
  auto& topRight = corner(safeObject, "Top Right", {1, 1});
  auto& edge = corner(plain, "Edge", {0, 0});
  frame();
  // 1280 x 720 less the insets is 1180 x 690: the reference fits at 1180 / 1280.
  const float s = 1180.0f / 1280.0f;
  EXPECT_NEAR(safe.overlayScale({1280, 720}), s, 1e-5);
  EXPECT_EQ(ui->raycast({40 + 10 * s, 10 + 10 * s}), &lowLeft);
  EXPECT_EQ(ui->raycast({1280 - 60 - 10 * s, 720 - 20 - 10 * s}), &topRight);
  EXPECT_EQ(ui->raycast({10, 5}), &edge) << "outside the insets only the plain canvas reaches";
  eng::screen::setSafeInsets({2000, 0, 0, 0});
  frame();
  EXPECT_EQ(safe.canvasSize().x, 0) << "insets wider than the screen leave no room, not a negative one";
  eng::screen::setSafeInsets({});
}
