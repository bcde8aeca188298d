// The slider's value: clamped, rounded, reported once per change, shown by its fill, and set by
// the pointer along the fill area.
#include "UiFixture.h"
#include "engine/ui/Slider.h"

using eng::Slider;
using eng::Vec2;

namespace {

// The tests set the slider up in code, then read back the anchors of its fill and the list of
// changes, which the listener from makeSlider appends to in the order of the reports.
class SliderTest : public UiTest {
 protected:
  /// A 200 x 20 slider at the screen centre with "Fill Area/Fill".
  Slider& makeSlider() {
    auto& root = canvas();
    auto& body = rect(root, "Slider", {200, 20});
    body.object().addComponent<eng::Image>();
    auto& area = rect(body.object(), "Fill Area", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    // Zero size with anchors from (0, 0) to (1, 1) makes the fill cover its area, so its anchors
    // read directly as fractions of that area. The slider is handed no reference to it; the tests
    // rely on it finding the fill itself.
    fill = &rect(area.object(), "Fill", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    fillImage = &fill->object().addComponent<eng::Image>();
    auto& s = body.object().addComponent<Slider>();
    s.onValueChanged.addValueListener([this](const eng::EventArg& a) { changes.push_back(a.f); });
    return s;
  }
  eng::RectTransform* fill = nullptr;
  eng::Image* fillImage = nullptr;
  std::vector<float> changes;
};

struct FillCase {
  Slider::Direction direction;
  float value;
  Vec2 anchorMin, anchorMax;
};

class SliderFill : public SliderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SliderFill, FillStretchesToTheValue) {
  Slider& s = makeSlider();
  s.direction = GetParam().direction;
  s.setValue(GetParam().value);
  EXPECT_EQ(fill->anchorMin, GetParam().anchorMin);
  EXPECT_EQ(fill->anchorMax, GetParam().anchorMax);
}

// Right to left at 0.25 the fill starts at 1 - 0.25 = 0.75 and ends at 1. Across the slider's
// direction it keeps the full extent, even at value 0, where both x anchors meet at 0.
INSTANTIATE_TEST_SUITE_P(Cases, SliderFill,
                         ::testing::Values(FillCase{Slider::Direction::LeftToRight, 0.25f, {0, 0}, {0.25f, 1}},
                                           FillCase{Slider::Direction::RightToLeft, 0.25f, {0.75f, 0}, {1, 1}},
                                           FillCase{Slider::Direction::BottomToTop, 0.5f, {0, 0}, {1, 0.5f}},
                                           FillCase{Slider::Direction::TopToBottom, 1, {0, 0}, {1, 1}},
                                           FillCase{Slider::Direction::LeftToRight, 0, {0, 0}, {0, 1}}));

TEST_F(SliderTest, ValueIsClampedRoundedAndReportedOncePerChange) {
  Slider& s = makeSlider();
  s.minValue = 0;
  s.maxValue = 10;
  s.wholeNumbers = true;
  s.setValue(3.4f);
  s.setValue(3.2f);  // rounds to the same value: no report
  s.setValue(12);
  s.setValue(-1);
  // Changes the value and the fill but adds nothing to the changes: 5 in the range 0 to 10 puts
  // the fill's right anchor at 0.5.
  s.setValueWithoutNotify(5);
  EXPECT_EQ(changes, (std::vector<float>{3, 10, 0}));
  EXPECT_EQ(s.value(), 5);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
}

TEST_F(SliderTest, FilledImageShowsTheValueByItsFill) {
  Slider& s = makeSlider();
  // A filled image shows the value by its fill amount, so the anchors must stay at the full area;
  // narrowing them too would apply the value twice.
  fillImage->type = eng::Image::Type::Filled;
  s.setValue(0.3f);
  EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.3f);
  EXPECT_EQ(fill->anchorMax, Vec2(1, 1));
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheArea) {
  Slider& s = makeSlider();
  auto& in = eng::input();
  in.touchDown(0, at(50, 0));  // three quarters along the 200-unit area
  frame();
  EXPECT_FLOAT_EQ(s.value(), 0.75f);
  in.touchMove(0, at(-50, 0));
  frame();
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  // The area runs from -100 to 100 about the centre, so x = -50 gave (-50 + 100) / 200 = 0.25. A
  // finger dragged far past the end still drives the slider, clamped to 0.
  in.touchMove(0, at(-500, 0));
  frame();
  EXPECT_EQ(s.value(), 0);
  in.touchUp(0);
  frame();
  // Set only after the finger is up, so that the tap is a fresh press; at x = 90 it would
  // otherwise give 0.95.
  s.interactable = false;
  tap(at(90, 0));
  EXPECT_EQ(s.value(), 0);
}

}  // namespace
