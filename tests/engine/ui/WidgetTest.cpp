// Fill shapes of images, toggles and buttons as players operate them.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

using eng::Image;
using eng::Vec2;
using Shape = std::vector<Vec2>;

namespace {

// The shape is the visible polygon in a unit square with (0, 0) at the lower left.
struct FillShapeCase {
  Image::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  Shape shape;
};

class FillShape : public ::testing::TestWithParam<FillShapeCase> {};

TEST_P(FillShape, ShowsThePartGivenByTheAmount) {
  const auto& c = GetParam();
  const Shape got = eng::fillShape(c.method, c.origin, c.amount, c.clockwise);
  // Stops here on a different count, since the loop indexes the expected points by the size of the
  // result. Points are compared in order, so the starting corner and the winding matter too.
  ASSERT_EQ(got.size(), c.shape.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, c.shape[i].x, 1e-5) << i;
    EXPECT_NEAR(got[i].y, c.shape[i].y, 1e-5) << i;
  }
}

// Horizontal fills grow from the left for origin 0 and from the right for 1, where 0.25 starts at
// 0.75. Amount 0 gives no points and 2 is clamped to the full square. Radial shapes begin with the
// centre and sweep from the bottom for origin 0 or the top for 2; clockwise from the bottom goes
// towards the left. A full turn is the plain square without a centre point.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillShape,
    ::testing::Values(
        FillShapeCase{Image::FillMethod::Horizontal, 0, 0.25f, true, {{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0}}},
        FillShapeCase{Image::FillMethod::Horizontal, 1, 0.25f, true, {{0.75f, 0}, {0.75f, 1}, {1, 1}, {1, 0}}},
        FillShapeCase{Image::FillMethod::Vertical, 1, 0.5f, true, {{0, 0.5f}, {0, 1}, {1, 1}, {1, 0.5f}}},
        FillShapeCase{Image::FillMethod::Horizontal, 0, 0, true, {}},
        FillShapeCase{Image::FillMethod::Horizontal, 0, 2, true, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        FillShapeCase{Image::FillMethod::Radial360, 0, 0.25f, true, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
        FillShapeCase{Image::FillMethod::Radial360, 0, 0.25f, false, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        FillShapeCase{Image::FillMethod::Radial360, 2, 0.5f, true,
                      {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        FillShapeCase{Image::FillMethod::Radial360, 0, 1, true, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}));

/// Keeps what a widget paints.
struct RecordingPainter : eng::UiPainter {
  std::vector<eng::UiVertex> vertices;
  std::vector<std::pair<Vec2, std::string>> texts;
  void triangles(const std::vector<eng::UiVertex>& v, const std::vector<std::uint16_t>&, std::uintptr_t) override {
    // Appends, so the vertices of several calls add up in drawing order; indices are not kept.
    vertices.insert(vertices.end(), v.begin(), v.end());
  }
  // Copies the text, because a view need not stay valid after the call.
  void text(Vec2 topLeft, float, eng::Color, std::string_view s) override { texts.emplace_back(topLeft, std::string(s)); }
  Vec2 measureText(std::string_view s, float size) const override {
    return {static_cast<float>(s.size()) * size * 0.5f, size};
  }
  void pushClip(const eng::UiRect&) override {}
  void popClip() override {}
};

TEST(ImagePaint, FilledImageCoversItsPartOfTheScreenRectangleAndFades) {
  Image img;
  img.type = Image::Type::Filled;
  img.fillAmount = 0.5f;
  img.color = {1, 0, 0, 0.8f};
  eng::PaintArgs args;
  args.corners[0] = {10, 20};
  args.corners[1] = {10, 120};
  args.corners[2] = {110, 120};
  args.corners[3] = {110, 20};
  args.alpha = 0.5f;
  RecordingPainter p;
  img.paint(p, args);
  ASSERT_EQ(p.vertices.size(), 4u);
  // The corners run lower left, upper left, upper right, lower right. Half of the 100-pixel width
  // puts the upper right vertex at 10 + 50 = 60.
  EXPECT_EQ(p.vertices[2].position, Vec2(60, 120));
  // The image's own alpha times that of the paint arguments: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(p.vertices[0].color.a, 0.4f);
}

TEST_F(UiTest, ToggleFlipsOnClickAndReportsTheNewValue) {
  auto& root = canvas();
  auto& r = rect(root, "Toggle", {50, 50});
  r.object().addComponent<Image>();
  auto& check = rect(r.object(), "Checkmark", {40, 40}).object().addComponent<Image>();
  // The checkmark lies over the middle of the toggle, where the taps land, and must not be the one
  // that is hit.
  check.raycastTarget = false;
  auto& toggle = r.object().addComponent<eng::Toggle>();
  toggle.graphic.reset(&check);
  std::vector<bool> values;
  toggle.onValueChanged.addValueListener([&](const eng::EventArg& a) { values.push_back(a.b); });
  tap(at(0, 0));
  // The toggle starts on, so the first tap turns it off. The checkmark is hidden by the alpha of
  // its tint and stays in the tree.
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(check.tint.a, 0);
  tap(at(0, 0));
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  EXPECT_EQ(check.tint.a, 1);
}

TEST_F(UiTest, ButtonTintFollowsItsState) {
  auto& root = canvas();
  auto& r = rect(root, "Button", {50, 50});
  auto& img = r.object().addComponent<Image>();
  auto& button = r.object().addComponent<eng::Button>();
  eng::input().touchDown(0, at(0, 0));
  // Touches take effect when the world steps, so each change of state needs a frame before the
  // tint is checked.
  frame();
  EXPECT_EQ(img.tint, button.pressedColor);
  eng::input().touchUp(0);
  frame();
  EXPECT_EQ(img.tint, button.normalColor);
  button.interactable = false;
  frame();
  EXPECT_EQ(img.tint, button.disabledColor);
  // A disabled button also refuses a press made from code and says so by returning false.
  EXPECT_FALSE(button.press());
}

}  // namespace
