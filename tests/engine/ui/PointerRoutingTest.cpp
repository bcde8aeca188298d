// Pointer events reach the topmost widget that takes them; canvas groups and the event system
// decide what may be hit; presses and drags stay with the widget that took them.
#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using Events = std::vector<std::string>;

namespace {

// Below spans -50 to 50 and Above 0 to 100, so x = 30 lies in the overlap, where the later sibling
// wins, and x = -30 touches Below alone.
TEST_F(UiTest, TopmostSiblingTakesThePress) {
  auto& root = canvas();
  auto& below = target(root, "Below", {100, 100});
  auto& above = target(root, "Above", {100, 100}, {50, 0});
  tap(at(30, 0));
  EXPECT_EQ(above.presses(), (Events{"down", "up", "click"}));
  EXPECT_TRUE(below.events.empty());
  tap(at(-30, 0));
  EXPECT_EQ(below.presses(), (Events{"down", "up", "click"}));
}

// The front canvas is created first, so creation order would favour the other one; its order of 5
// against 0 is what decides.
TEST_F(UiTest, CanvasWithTheHigherOrderIsHitFirst) {
  auto& front = canvas("Front", 1, 5);
  auto& back = canvas("Back", 1, 0);
  auto& onFront = target(front, "A", {100, 100});
  auto& onBack = target(back, "B", {100, 100});
  tap(at(0, 0));
  EXPECT_EQ(onFront.presses(), (Events{"down", "up", "click"}));
  EXPECT_TRUE(onBack.presses().empty());
}

TEST_F(UiTest, GroupThatDoesNotBlockLetsThePointerThrough) {
  auto& root = canvas();
  auto& below = target(root, "Below", {100, 100});
  auto& above = target(root, "Above", {100, 100});
  auto& group = above.object().addComponent<eng::CanvasGroup>();
  group.blocksRaycasts = false;
  tap(at(0, 0));
  // The full event list is checked, not just the presses, so even a hover event on the upper
  // widget would fail here.
  EXPECT_TRUE(above.events.empty());
  EXPECT_EQ(below.presses(), (Events{"down", "up", "click"}));
  // The flag is changed on a live group and the next tap obeys it, so blocking is not fixed when
  // the group is added.
  group.blocksRaycasts = true;
  tap(at(0, 0));
  EXPECT_EQ(above.presses(), (Events{"down", "up", "click"}));
}

TEST_F(UiTest, LabelOnAButtonPassesTheClickToTheButton) {
  auto& root = canvas();
  auto& r = rect(root, "Button", {200, 60});
  r.object().addComponent<eng::Image>();
  auto& button = r.object().addComponent<eng::Button>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  auto& label = rect(r.object(), "Label", {200, 60}).object().addComponent<eng::Text>();
  // The label is made a raycast target so that it covers the button and is hit first; the click
  // must then climb to the parent that handles it.
  label.raycastTarget = true;
  tap(at(10, 0));
  EXPECT_EQ(clicks, 1);

  // The group sits on the canvas root, two levels above the label, and still stops the button
  // beneath it. The count stays at 1 from the earlier tap.
  auto& group = root.addComponent<eng::CanvasGroup>();
  group.interactable = false;
  tap(at(10, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.isInteractable());
}

TEST_F(UiTest, DisabledEventSystemReleasesPressesAndIgnoresFingersUntilLifted) {
  auto& root = canvas();
  auto& probe = target(root, "T", {100, 100});
  auto& es = world.scene().create("EventSystem").addComponent<eng::EventSystem>();
  eng::input().touchDown(0, at(0, 0));
  frame();
  // Switching off while finger 0 is down ends its press with an up but no click, so the widget is
  // not left held and nothing is triggered.
  es.setEnabled(false);
  frame();
  EXPECT_EQ(probe.presses(), (Events{"down", "up"}));
  // A second finger tapping while the system is off adds nothing to the two events already
  // recorded.
  tap(at(0, 0), 1);
  EXPECT_EQ(probe.presses().size(), 2u);

  es.setEnabled(true);
  eng::input().touchMove(0, at(1, 0));  // finger 0 went down while input was off
  frame();
  eng::input().touchUp(0);
  frame();
  EXPECT_EQ(probe.presses().size(), 2u);
  // Finger 0 has been lifted by now, so its next touch is a fresh press and gives the full down,
  // up and click.
  tap(at(0, 0));
  EXPECT_EQ(probe.presses(), (Events{"down", "up", "down", "up", "click"}));
}

TEST_F(UiTest, DragBeginsPastTheThresholdAndStaysWithItsWidget) {
  auto& root = canvas();
  auto& probe = target(root, "T", {100, 100});
  auto& in = eng::input();
  in.touchDown(0, at(0, 0));
  frame();
  // A move of 3 pixels stays under the drag threshold, so the widget has still seen nothing but
  // the press.
  in.touchMove(0, at(3, 0));
  frame();
  EXPECT_EQ(probe.presses(), (Events{"down"}));
  in.touchMove(0, at(300, 0));  // far outside: the drag still goes to the widget
  frame();
  EXPECT_EQ(probe.presses(), (Events{"down", "begin", "drag"}));
  // The delta is measured from the previous position, 300 - 3 = 297, while the press position
  // stays where the finger first landed.
  EXPECT_EQ(probe.received.back().delta, eng::Vec2(297, 0));
  EXPECT_EQ(probe.received.back().pressPosition, at(0, 0));
  in.touchUp(0);
  frame();
  // Released outside: up and end of drag, no click.
  EXPECT_EQ(probe.presses(), (Events{"down", "begin", "drag", "up", "end"}));
  // Hover events are left out of presses(), so the exit is counted in the full list; leaving the
  // widget and then lifting outside must report it once.
  EXPECT_EQ(std::count(probe.events.begin(), probe.events.end(), "exit"), 1);
}

TEST_F(UiTest, DragTakenByAnOuterWidgetEndsTheInnerPress) {
  auto& root = canvas();
  auto& outer = target(root, "Outer", {300, 300});
  auto& inner = target(outer.object(), "Inner", {100, 100});
  // The inner widget takes the press but declines drags, so the drag has to look for a taker
  // further up the hierarchy.
  inner.takesDrag = false;
  auto& in = eng::input();
  in.touchDown(0, at(0, 0));
  frame();
  in.touchMove(0, at(0, 20));
  frame();
  in.touchUp(0);
  frame();
  // The finger lifts 20 units from the centre, still inside the inner widget, yet there is no
  // click because the drag took the press away. The outer widget gets the drag events without a
  // down or up of its own.
  EXPECT_EQ(inner.presses(), (Events{"down", "up"}));
  EXPECT_EQ(outer.presses(), (Events{"begin", "drag", "end"}));
}

TEST_F(UiTest, MouseHoverEntersAndExits) {
  auto& root = canvas();
  auto& probe = target(root, "T", {100, 100});
  auto& in = eng::input();
  in.setMousePosition(at(0, 0));
  frame();
  in.setMousePosition(at(200, 0));
  frame();
  EXPECT_EQ(probe.events, (Events{"enter", "exit"}));
  // The pointer arrives and presses within the same frame; enter must still come before down.
  in.setMousePosition(at(10, 10));
  in.setKey(eng::Key::Mouse0, true);
  frame();
  in.setKey(eng::Key::Mouse0, false);
  frame();
  EXPECT_EQ(probe.events, (Events{"enter", "exit", "enter", "down", "up", "click"}));
  EXPECT_EQ(probe.received.back().pointerId, eng::kMousePointerId);
}

TEST_F(UiTest, PointerOnNoWidgetReachesTheWorldRaycaster) {
  canvas();
  auto& thing = world.scene().create("Crate");
  auto& probe = thing.addComponent<PointerProbe>();
  // This callback takes the place of a ray into the 3D scene: points right of x = 1000 hit the
  // crate and the rest hit nothing.
  ui->setWorldRaycaster([&](eng::Vec2 p) { return p.x > 1000 ? &thing : nullptr; });
  tap({500, 300});
  EXPECT_TRUE(probe.events.empty());
  tap({1100, 300});
  EXPECT_EQ(probe.presses(), (Events{"down", "up", "click"}));
  // Events on a world object carry a camera.
  EXPECT_NE(probe.received.front().camera, nullptr);
}

// The world ray is cast only while a 3D object outside every canvas has a live pointer handler:
// handlers on widgets, disabled ones and inactive ones do not count.
TEST_F(UiTest, WorldRayOnlyWhileA3DObjectTakesThePointer) {
  auto& root = canvas();
  target(root, "Widget", {100, 100});
  auto& thing = world.scene().create("Crate");
  auto& probe = thing.addComponent<PointerProbe>();
  int casts = 0;
  // Counting the calls shows whether a ray was cast at all, which the events alone could not tell.
  ui->setWorldRaycaster([&](eng::Vec2) {
    ++casts;
    return &thing;
  });
  auto& in = eng::input();
  const auto hoverAt = [&](eng::Vec2 p) {
    in.setMousePosition(p);
    frame();
  };
  // The canvas widget has a working handler here, so zero casts also shows that widget handlers do
  // not ask for a ray.
  probe.setEnabled(false);
  hoverAt({1100, 300});
  hoverAt({1110, 300});
  EXPECT_EQ(casts, 0);
  probe.setEnabled(true);
  hoverAt({1120, 300});
  EXPECT_GT(casts, 0);
  EXPECT_EQ(probe.events, (Events{"enter"}));
  thing.setActive(false);
  // The enabled phase has already cast, so the count restarts before the inactive object is tried.
  casts = 0;
  hoverAt({1130, 300});
  EXPECT_EQ(casts, 0);
}

}  // namespace
