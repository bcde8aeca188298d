// Text sizes are canvas units: on a scaled canvas the label's size and the sizes of its markup
// tags grow together, so a tagged run keeps its size relative to the rest of the layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testkit/TestWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTheme.h"

namespace {

/// Keeps the size of every line of text drawn; measures text as 0.5 of its size per character.
struct SizeRecorder : eng::UiPainter {
  std::vector<std::pair<std::string, float>> drawn;
  void triangles(const std::vector<eng::UiVertex>&, const std::vector<std::uint16_t>&, std::uintptr_t) override {}
  void text(eng::Vec2, float pixelSize, eng::Color, std::string_view s) override { drawn.emplace_back(s, pixelSize); }
  eng::Vec2 measureText(std::string_view s, float pixelSize) const override {
    return {0.5f * pixelSize * static_cast<float>(s.size()), pixelSize};
  }
  void pushClip(const eng::UiRect&) override {}
  void popClip() override {}
};

/// A 1000 x 100 pixel rectangle at `scale` pixels per unit, on an overlay or in the world.
eng::PaintArgs wideRect(float scale, bool overlay = true) {
  eng::PaintArgs args;
  args.corners[0] = {0, 0};
  args.corners[1] = {0, 100};
  args.corners[2] = {1000, 100};
  args.corners[3] = {1000, 0};
  args.pixelScale = scale;
  args.overlay = overlay;
  return args;
}

TEST(TextScale, TagSizesScaleWithTheCanvasLikeTheLabelSize) {
  eng::TestWorld world;
  auto& label = world.scene().create("Label").addComponent<eng::Text>();
  label.text = "Loaded <size=35>50%</size>";
  label.fontSize = 20;
  for (float scale : {0.5f, 1.0f, 1.5f}) {
    SCOPED_TRACE(scale);
    SizeRecorder painter;
    label.paint(painter, wideRect(scale));
    ASSERT_EQ(painter.drawn.size(), 2u);
    EXPECT_FLOAT_EQ(painter.drawn[0].second, 20 * scale);
    EXPECT_EQ(painter.drawn[1].first, "50%");
    EXPECT_FLOAT_EQ(painter.drawn[1].second, 35 * scale);
  }
}

// The theme's type scale sizes labels on screen overlays; a world-space label keeps its size.
TEST(TextScale, TheTypeScaleAppliesOnOverlaysNotInTheWorld) {
  eng::UiTheme theme;
  theme.typeScale = {{"caption", 24}, {"body", 28}};
  eng::UiTheme::set(theme);
  eng::TestWorld world;
  auto& label = world.scene().create("Label").addComponent<eng::Text>();
  label.text = "Pickup";
  label.fontSize = 16;
  for (bool overlay : {true, false}) {
    SizeRecorder painter;
    label.paint(painter, wideRect(1, overlay));
    ASSERT_EQ(painter.drawn.size(), 1u);
    EXPECT_FLOAT_EQ(painter.drawn[0].second, overlay ? 24 : 16) << (overlay ? "overlay" : "world");
  }
  eng::UiTheme::set({});
}

}  // namespace
