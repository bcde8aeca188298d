// Anchors, pivots and offsets place rectangles in their parent; screen points convert to a
// rectangle's own space; canvases scale with the screen; transforms and rectangles stay in step.
#include <cmath>

#include "UiFixture.h"

using eng::Vec2;

namespace {

// One layout and its expected result. The rectangle in its own space has the pivot as its origin,
// so a centred pivot gives a negative lower-left corner.
struct PlaceCase {
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  eng::UiRect rect;  // in its own space
  Vec2 lowerLeft;    // on screen
};

class Placement : public UiTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, AnchorsPivotAndOffsetPlaceTheRectangle) {
  const PlaceCase& c = GetParam();
  auto& root = canvas();
  auto& parent = rect(root, "Parent", {400, 200});  // screen (440, 260) to (840, 460)
  auto& r = rect(parent.object(), "R", c.size, c.pos, c.pivot, c.anchorMin, c.anchorMax);
  frame();
  EXPECT_EQ(r.rect(), c.rect);
  eng::Vec3 corners[4];
  // Corner 0 is the lower left. The canvas has a scale of 1, so world units match screen pixels.
  r.worldCorners(corners);
  EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 1e-3);
  EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 1e-3);
}

// The size is added to the span between the anchors. In the second case the anchors span the whole
// 400 x 200 parent, so (-20, -10) leaves 380 x 190, with its lower left at (440 + 10, 260 + 5). In
// the third the anchor is the parent's upper-left corner (440, 460); the offset puts the pivot at
// (450, 450) and the 20-unit height hangs below it, down to 430.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlaceCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {590, 335}},
        PlaceCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {450, 265}},
        PlaceCase{{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}, {0, -20, 50, 20}, {450, 430}},
        PlaceCase{{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30}, {-30, 0, 30, 30}, {805, 265}},
        PlaceCase{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, -40, 400, 40}, {440, 420}},
        PlaceCase{{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 100}, {540, 260}}));

struct LocalCase {
  Vec2 screen;
  Vec2 local;
  bool inside;
};

class ScreenToLocal : public UiTest, public ::testing::WithParamInterface<LocalCase> {};

TEST_P(ScreenToLocal, ScreenPointsLandInTheRectanglesOwnSpace) {
  auto& root = canvas("Canvas", 2);  // 640 x 360 canvas units
  // The pivot is the lower-left corner and sits at the screen's centre, so local coordinates are
  // (screen - (640, 360)) / 2.
  auto& stick = rect(root, "Stick", {100, 50}, {0, 0}, {0, 0});
  frame();
  Vec2 local;
  // Conversion succeeds for points outside the rectangle too; whether a point is inside is a
  // separate question, asked below.
  ASSERT_TRUE(stick.screenPointToLocal(GetParam().screen, nullptr, local));
  EXPECT_NEAR(local.x, GetParam().local.x, 1e-3);
  EXPECT_NEAR(local.y, GetParam().local.y, 1e-3);
  EXPECT_EQ(stick.containsScreenPoint(GetParam().screen, nullptr), GetParam().inside);
}

// The rectangle covers 200 x 100 pixels from (640, 360). Its upper-right corner (840, 460)
// converts to (100, 50) and counts as outside, while the lower-left corner counts as inside.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenToLocal,
                         ::testing::Values(LocalCase{{640, 360}, {0, 0}, true},
                                           LocalCase{{740, 410}, {50, 25}, true},
                                           LocalCase{{839, 459}, {99.5f, 49.5f}, true},
                                           LocalCase{{840, 460}, {100, 50}, false},
                                           LocalCase{{630, 360}, {-5, 0}, false}));

TEST_F(UiTest, RotatedRectangleConvertsThroughItsRotation) {
  auto& root = canvas("Canvas", 2);
  auto& r = rect(root, "R", {100, 100}, {0, 0}, {0, 0});
  // A quarter turn about the pivot points the rectangle's x axis up the screen, so 100 pixels up,
  // at 2 pixels per unit, reads as 50 along x and 0 along y.
  r.transform().setLocalEulerAngles({0, 0, 90});
  frame();
  Vec2 local;
  ASSERT_TRUE(r.screenPointToLocal({640, 460}, nullptr, local));  // 50 units up the screen
  EXPECT_NEAR(local.x, 50, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
}

struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

// A match of 0 follows the width ratio and 1 the height ratio, with the blend made between their
// logarithms. At 1600 x 600 the ratios are 2 and 1, so a match of 0.5 gives the square root of 2,
// where a plain average would give 1.5. When both ratios are equal, as at 400 x 300, the match has
// no effect.
TEST_P(CanvasScale, FollowsTheReferenceResolutionInLogSpace) {
  eng::Canvas c;
  c.referenceResolution = {800, 600};
  c.matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(c.scaleFor(GetParam().screen), GetParam().scale, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{{1600, 1200}, 0, 2}, ScaleCase{{1600, 600}, 0, 2},
                                           ScaleCase{{1600, 600}, 1, 1}, ScaleCase{{1600, 600}, 0.5f, std::sqrt(2.0f)},
                                           ScaleCase{{400, 300}, 0.3f, 0.5f}));

TEST(CanvasScale, FittingTheReferenceTakesTheSmallerRatio) {
  struct Case {
    Vec2 screen;
    float scale;
  };
  eng::Canvas c;
  c.referenceResolution = {1280, 720};
  // A match of 1 alone would follow the height, giving 1280 / 720, about 1.78, for the 720 x 1280
  // screen. Fitting overrides it and takes the width ratio, 0.5625.
  c.matchWidthOrHeight = 1;
  c.fitReference = true;
  for (Case k : {Case{{640, 360}, 0.5f}, Case{{2400, 1080}, 1.5f}, Case{{720, 1280}, 0.5625f}, Case{{1280, 1280}, 1}}) {
    EXPECT_NEAR(c.scaleFor(k.screen), k.scale, 1e-5) << k.screen.x << "x" << k.screen.y;
    const Vec2 units = k.screen / c.scaleFor(k.screen);
    // The small allowance absorbs rounding in the division, as one side comes out at exactly its
    // reference length.
    EXPECT_GE(units.x + 1e-3f, 1280);  // the whole layout fits
    EXPECT_GE(units.y + 1e-3f, 720);
  }
}

TEST_F(UiTest, OverlayCanvasCoversTheScreenAtItsScale) {
  auto& root = canvas("Canvas", 2);
  // A size of zero with anchors from corner to corner means the full size of the parent.
  auto& full = rect(root, "Full", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
  frame();
  EXPECT_EQ(root.getComponent<eng::RectTransform>()->rect().size(), Vec2(640, 360));
  EXPECT_EQ(full.size(), Vec2(640, 360));
  EXPECT_EQ(root.transform().localScale(), eng::Vec3(2, 2, 1));
}

TEST_F(UiTest, TransformAndAnchoredPositionFollowEachOther) {
  auto& root = canvas("Canvas", 2);
  auto& r = rect(root, "R", {10, 10}, {5, 0});
  frame();
  // The offset is in canvas units and the position in pixels: 640 + 5 * 2 = 650.
  EXPECT_EQ(r.transform().position(), eng::Vec3(650, 360, 0));
  r.anchoredPosition = {20, 10};
  frame();
  EXPECT_EQ(r.transform().position(), eng::Vec3(680, 380, 0));
  r.transform().setPosition({700, 380, 0});  // code moves the object on the screen
  frame();
  // The move is read back into canvas units, (60, 20) / 2 = (30, 10), and the frame must not put
  // the object back at its old offset.
  EXPECT_EQ(r.anchoredPosition, Vec2(30, 10));
  EXPECT_EQ(r.transform().position(), eng::Vec3(700, 380, 0));
}

}  // namespace
