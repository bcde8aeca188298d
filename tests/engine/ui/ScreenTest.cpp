// With a window, widgets reach the screen through the render system's overlay (pixels checked at
// known places), and the input system polls SDL.
#include <algorithm>
#include <memory>

#include "UiFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTheme.h"
#include "tests/support/HiddenWindow.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

class UiScreen : public UiTest {
 protected:
  // One window for the suite: contexts are slow to make on a software rasteriser.
  static void SetUpTestSuite() { window() = testsupport::openHiddenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { window().reset(); }
  static std::unique_ptr<eng::Window>& window() {
    static std::unique_ptr<eng::Window> w;
    return w;
  }
  void SetUp() override {
    if (!window()) GTEST_SKIP() << "no OpenGL context on this machine";
    render = &world.engine().addSystem<eng::RenderSystem>(window().get());
    ui->attachTo(render);
  }
  void TearDown() override {
    if (ui) ui->attachTo(nullptr);
  }
  /// Screen pixel as 0..255 channels.
  eng::Pixel px(int x, int y) const { return render->pixel(x, y); }
  /// An image of `color` and `size` centred at offset (x, y) from the screen centre.
  eng::Image& block(eng::SceneObject& parent, eng::Vec2 size, float x, float y, eng::Color color) {
    auto& img = rect(parent, "Block", size, {x, y}).object().addComponent<eng::Image>();
    img.color = color;
    return img;
  }
  eng::RenderSystem* render = nullptr;
};

bool near(eng::Pixel p, int r, int g, int b) {
  return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
}

TEST_F(UiScreen, ImagesAreDrawnOverTheSceneWithTheirGroupsAlpha) {
  auto& root = canvas();
  block(root, {40, 40}, 0, 0, eng::Color::red());
  auto& faded = block(root, {20, 20}, -60, 0, {0, 0, 1, 1});
  faded.object().addComponent<eng::CanvasGroup>().alpha = 0.5f;
  frame();
  EXPECT_TRUE(near(px(80, 60), 255, 0, 0));
  EXPECT_TRUE(near(px(20, 60), 0, 0, 128));
  EXPECT_TRUE(near(px(2, 2), 0, 0, 0));
}

TEST_F(UiScreen, CircleSpriteLeavesItsCornersClear) {
  auto& root = canvas();
  block(root, {60, 60}, 0, 0, eng::Color::green()).sprite = "Circle";
  frame();
  EXPECT_TRUE(near(px(80, 60), 0, 255, 0));
  EXPECT_TRUE(near(px(52, 32), 0, 0, 0));
}

TEST_F(UiScreen, RawImageShowsItsTexture) {
  auto& root = canvas();
  auto& raw = rect(root, "Raw", {40, 40}).object().addComponent<eng::RawImage>();
  raw.texture = eng::AssetRef<eng::Texture>(eng::Texture::flat({1, 1, 0, 1}), "yellow");
  frame();
  EXPECT_TRUE(near(px(80, 60), 255, 255, 0));
}

TEST_F(UiScreen, ScrollViewClipsItsContent) {
  auto& root = canvas();
  auto& view = rect(root, "View", {60, 40});
  view.object().addComponent<eng::ScrollView>();
  block(view.object(), {60, 100}, 0, 0, eng::Color::red());
  frame();
  EXPECT_TRUE(near(px(80, 60), 255, 0, 0));
  EXPECT_TRUE(near(px(80, 90), 0, 0, 0)) << "outside the viewport";
}

// A button anchored to the lower-right corner shows its image colour there, darkened by the
// pressed tint while a finger holds it and back when it lifts.
TEST_F(UiScreen, ButtonInTheCornerShowsItsColourAndItsPressedTint) {
  auto& root = canvas();
  auto& r = rect(root, "Button", {40, 30}, {-4, 4}, {1, 0}, {1, 0}, {1, 0});
  auto& img = r.object().addComponent<eng::Image>();
  img.color = {0.2f, 0.6f, 1, 1};
  auto& button = r.object().addComponent<eng::Button>();
  frame();
  const int x = kWidth - 8, y = 8;  // inside the button, near the screen's corner
  EXPECT_TRUE(near(px(x, y), 51, 153, 255)) << "normal tint is white";
  EXPECT_TRUE(near(px(kWidth - 2, 2), 0, 0, 0)) << "the 4-pixel margin stays clear";
  EXPECT_TRUE(near(px(kWidth - 48, 8), 0, 0, 0)) << "left of the button";
  eng::input().touchDown(0, {static_cast<float>(x), static_cast<float>(y)});
  frame();
  const float k = button.pressedColor.r;
  EXPECT_TRUE(near(px(x, y), static_cast<int>(51 * k), static_cast<int>(153 * k), static_cast<int>(255 * k)));
  eng::input().touchUp(0);
  frame();
  EXPECT_TRUE(near(px(x, y), 51, 153, 255));
}

// A wide sliced button keeps the ends of a square one: its left and right end columns are the
// square's corners and edges pixel for pixel, where a stretched image smears its corners out.
TEST_F(UiScreen, SlicedButtonEndsAreTheSpritesCornersNotStretched) {
  eng::UiTheme theme;
  theme.sprites["RoundedRect"] = {eng::Vec4{16}, false};
  eng::UiTheme::set(theme);
  auto& root = canvas();
  // Rows from the top: sliced 128 x 32, stretched 128 x 32, the square 32 x 32; all start at x 16.
  auto& sliced = block(root, {128, 32}, 0, 36, eng::Color::green());
  sliced.sprite = "RoundedRect";
  sliced.type = eng::Image::Type::Sliced;
  sliced.pixelsPerUnitMultiplier = 2;  // the square below shows the 64-pixel sprite at half size
  auto& stretched = block(root, {128, 32}, 0, 0, eng::Color::green());
  stretched.sprite = "RoundedRect";
  block(root, {32, 32}, -48, -36, eng::Color::green()).sprite = "RoundedRect";
  frame();
  const int slicedBottom = 80, stretchedBottom = 44, squareBottom = 8, left = 16, end = 8;
  int worstEnd = 0, worstStretched = 0;
  for (int row = 0; row < 32; ++row)
    for (int col = 0; col < end; ++col) {
      const int square = px(left + col, squareBottom + row).g;
      const int squareRight = px(left + 32 - end + col, squareBottom + row).g;
      worstEnd = std::max({worstEnd, std::abs(px(left + col, slicedBottom + row).g - square),
                           std::abs(px(left + 128 - end + col, slicedBottom + row).g - squareRight)});
      worstStretched = std::max(worstStretched, std::abs(px(left + col, stretchedBottom + row).g - square));
    }
  EXPECT_LE(worstEnd, 24) << "the sliced ends differ from the square's";
  EXPECT_GT(worstStretched, 100) << "a stretched image should not pass for sliced";
  // The middle of the sliced button is filled edge to edge, top to bottom.
  EXPECT_TRUE(near(px(80, slicedBottom + 16), 0, 255, 0));
  EXPECT_TRUE(near(px(80, slicedBottom + 1), 0, 255, 0));
  eng::UiTheme::set({});
}

TEST_F(UiScreen, InputSystemPollsTheWindowAndReadsItsSize) {
  frame();
  EXPECT_TRUE(world.engine().system<eng::InputSystem>()->polling());
  EXPECT_EQ(eng::input().screenSize(), eng::Vec2(window()->width(), window()->height()));
  EXPECT_FALSE(world.engine().quitRequested());
}

}  // namespace
