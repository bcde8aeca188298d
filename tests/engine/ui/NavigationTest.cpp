// Keyboard and pad use of the widgets: the selection moves to the nearest reachable widget in
// the pressed direction, Enter and A press it, sliders step, Escape and B press the topmost
// cancel button, and a dialog on top keeps the focus to itself.
#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiNavigator.h"

namespace {

class Navigation : public UiTest {
 protected:
  // Each test starts with navigation switched on and an empty canvas. Both pointers refer to
  // objects held by the scene, so they hold good while the world lives.
  Navigation() {
    auto& es = world.scene().create("EventSystem").addComponent<eng::EventSystem>();
    es.navigation = true;
    events = &es;
    root = &canvas();
  }

  // Each click appends the name and a semicolon to the shared string, so one comparison checks
  // which buttons were pressed, how often and in what order.
  eng::Button& button(eng::SceneObject& parent, const std::string& name, eng::Vec2 pos, bool cancel = false) {
    auto& r = rect(parent, name, {100, 60}, pos);
    r.object().addComponent<eng::Image>();
    auto& b = r.object().addComponent<eng::Button>();
    b.cancel = cancel;
    b.onClick.addListener([this, name] { clicked += name + ";"; });
    return b;
  }

  // The press and the release each get a frame of their own, so the next call with the same key
  // counts as a new press.
  void key(eng::Key k) {
    eng::input().setKey(k, true);
    frame();
    eng::input().setKey(k, false);
    frame();
  }
  void pad(eng::PadButton b) {
    eng::input().setPadButton(b, true);
    frame();
    eng::input().setPadButton(b, false);
    frame();
  }
  // An empty string stands for no selection, which lets a test compare names without checking for
  // null.
  std::string selected() const { return events->selected() ? events->selected()->name : ""; }

  eng::EventSystem* events = nullptr;
  eng::SceneObject* root = nullptr;
  std::string clicked;
};

TEST_F(Navigation, ArrowsAndThePadMoveToTheNearestWidgetInTheirDirection) {
  // A  B
  // C   D (a little lower)
  button(*root, "A", {-100, 100});
  button(*root, "B", {100, 100});
  button(*root, "C", {-100, -50});
  button(*root, "D", {150, -80});
  frame();
  EXPECT_FALSE(ui->navigator().focusRect()) << "no frame before a key";
  // The first key only picks a starting point: Down lands on A, not on C below it.
  key(eng::Key::DownArrow);
  EXPECT_EQ(selected(), "A") << "the first key picks the top-left widget";
  ASSERT_TRUE(ui->navigator().focusRect());
  // A step uses one device: a key other than None is sent as a key, and otherwise the pad button
  // is sent. Count fills the unused pad field.
  struct Step {
    eng::Key key;
    eng::PadButton pad;
    const char* lands;
  };
  // From B, Down lands on D, 50 units aside and 180 down, although C is less far down, because C
  // lies 200 units to the side. D and C are at different heights, yet Left still joins them.
  const Step steps[] = {{eng::Key::RightArrow, eng::PadButton::Count, "B"},
                        {eng::Key::None, eng::PadButton::DpadDown, "D"},
                        {eng::Key::LeftArrow, eng::PadButton::Count, "C"},
                        {eng::Key::None, eng::PadButton::DpadLeft, "C"},  // nothing further left
                        {eng::Key::UpArrow, eng::PadButton::Count, "A"}};
  for (const Step& s : steps) {
    if (s.key != eng::Key::None) key(s.key);
    else pad(s.pad);
    EXPECT_EQ(selected(), s.lands);
  }
  key(eng::Key::Return);
  pad(eng::PadButton::A);
  // Return and the pad's A each press the selected widget once.
  EXPECT_EQ(clicked, "A;A;");
  tap(at(100, 100));
  EXPECT_FALSE(ui->navigator().focusRect()) << "a tap hides the frame";
}

TEST_F(Navigation, ADialogOnTopKeepsTheFocusAndCancelPressesItsButton) {
  button(*root, "Back", {-300, 200}, true);
  button(*root, "Play", {0, 0});
  auto& dialog = rect(*root, "Dialog", {1280, 720}).object();
  dialog.addComponent<eng::Image>();  // covers everything below it
  button(dialog, "No", {-100, 0}, true);
  button(dialog, "Yes", {100, 0});
  frame();
  // The first Right gives the dialog a selection and the second reaches Yes, so neither press
  // lands on a widget underneath.
  key(eng::Key::RightArrow);
  key(eng::Key::RightArrow);
  EXPECT_EQ(selected(), "Yes");
  key(eng::Key::LeftArrow);
  key(eng::Key::LeftArrow);
  EXPECT_EQ(selected(), "No") << "Back lies under the dialog";
  key(eng::Key::Escape);
  // Back and No are both cancel buttons, but one Escape presses just the one in the dialog.
  EXPECT_EQ(clicked, "No;");
  // With the dialog inactive, Back is uncovered and the next cancel goes to it. The frame lets the
  // change take effect before the pad is used.
  dialog.setActive(false);
  frame();
  pad(eng::PadButton::B);
  EXPECT_EQ(clicked, "No;Back;");
}

TEST_F(Navigation, LeftAndRightStepASelectedSlider) {
  auto& r = rect(*root, "Volume", {300, 40});
  r.object().addComponent<eng::Image>();
  auto& slider = r.object().addComponent<eng::Slider>();
  slider.setValue(0.95f);
  events->firstSelected.reset(&r.object());
  events->select(&r.object());
  frame();
  key(eng::Key::RightArrow);
  key(eng::Key::RightArrow);
  // The value starts at 0.95, so a full step would overshoot; it stops at the maximum and the
  // second press leaves it there.
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  // Twelve presses are enough to cross the whole range, and any left over hold the value at 0
  // without moving the selection off the slider.
  for (int i = 0; i < 12; ++i) key(eng::Key::LeftArrow);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_EQ(selected(), "Volume");
}

TEST_F(Navigation, IsOffUnlessTheEventSystemAsksForIt) {
  // The fixture's constructor turned navigation on, so this test has to turn it off before the
  // first frame.
  events->navigation = false;
  button(*root, "A", {0, 0});
  frame();
  key(eng::Key::DownArrow);
  key(eng::Key::Return);
  EXPECT_EQ(selected(), "");
  EXPECT_EQ(clicked, "");
}

}  // namespace
