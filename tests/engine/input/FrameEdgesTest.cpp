// Pressed and released in the frame they happen, short taps, touches with their movement and
// phases, mouse-as-touch, and the cursor's wish for relative motion.
#include <vector>

#include "InputFixture.h"

using eng::Key;
using eng::TouchPhase;
using eng::Vec2;

namespace {

// Events set between frames take effect at the next frame(). A key can be asked for by enum, by
// name such as "r", or through a named input such as "Reload", and all three must agree on the
// same frame.
TEST_F(InputTest, PressAndReleaseShowForOneFrameEach) {
  in.setKey(Key::R, true);
  frame();
  EXPECT_TRUE(in.key(Key::R));
  EXPECT_TRUE(in.keyDown(Key::R));
  EXPECT_TRUE(in.buttonDown("Reload"));
  frame();
  EXPECT_TRUE(in.key("r"));
  EXPECT_FALSE(in.keyDown(Key::R));
  EXPECT_FALSE(in.buttonDown("Reload"));
  EXPECT_TRUE(in.button("Reload"));
  in.setKey(Key::R, false);
  frame();
  EXPECT_FALSE(in.key(Key::R));
  EXPECT_TRUE(in.keyUp("r"));
  EXPECT_TRUE(in.buttonUp("Reload"));
  frame();
  EXPECT_FALSE(in.keyUp(Key::R));
}

// Both events arrive before a frame has seen either. The press is shown first and the release is
// held back for the next frame, so a quick tap is not lost.
TEST_F(InputTest, TapBetweenTwoFramesIsHeldForOneFrame) {
  in.setKey(Key::Space, true);
  in.setKey(Key::Space, false);
  frame();
  EXPECT_TRUE(in.keyDown(Key::Space));
  frame();
  EXPECT_TRUE(in.keyUp(Key::Space));
  EXPECT_FALSE(in.key(Key::Space));
}

TEST_F(InputTest, TouchesReportMovementSinceTheLastFrameAndTheirPhase) {
  in.touchDown(0, {100, 100});
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).delta, Vec2(0, 0));

  in.touchMove(0, {130, 90});
  in.touchDown(1, {900, 400});
  frame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  // The new position minus that of the last frame: 130 - 100 = 30 and 90 - 100 = -10.
  EXPECT_EQ(in.touch(0).delta, Vec2(30, -10));
  EXPECT_EQ(in.touch(1).id, 1);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);

  in.touchUp(0);
  frame();
  ASSERT_EQ(in.touchCount(), 2);  // the lifted finger keeps its index for its last frame
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  // touchUp gives no position, so the last known one stays.
  EXPECT_EQ(in.touch(0).position, Vec2(130, 90));
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);

  frame();
  ASSERT_EQ(in.touchCount(), 1);
  // Index and id differ: with finger 0 gone, finger 1 moves to index 0 but keeps its id, and id 0
  // can be used again.
  EXPECT_EQ(in.touch(0).id, 1);
  EXPECT_EQ(in.freeTouchId(), 0);
}

// Takes three frames: Began, then Ended, then gone.
TEST_F(InputTest, TouchLiftedBeforeTheNextFrameStillBeginsAndEnds) {
  in.touchDown(0, {50, 60});
  in.touchUp(0);
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, MouseActsAsTouchAndTheModifierPinsAFirstFinger) {
  in.setMouseAsTouch(true);
  in.setMousePosition({200, 100});
  in.setKey(Key::Mouse0, true);
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.state().mouseIsTouch);

  in.setMousePosition({220, 100});
  frame();
  EXPECT_EQ(in.touch(0).delta, Vec2(20, 0));

  // Hold the modifier and let go: the finger stays down where it was.
  in.setKey(Key::LeftAlt, true);
  in.setKey(Key::Mouse0, false);
  in.setMousePosition({900, 300});
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  // The pointer has moved on to (900, 300), but the pinned finger does not follow it.
  EXPECT_EQ(in.touch(0).position, Vec2(220, 100));

  // With one finger pinned, a new press becomes a second finger at the pointer, which allows
  // two-finger gestures with one mouse.
  in.setKey(Key::Mouse0, true);
  frame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(1).id, 1);
  EXPECT_EQ(in.touch(1).position, Vec2(900, 300));

  // Only the pinned finger depends on the modifier; the second stays down because the mouse button
  // is still held.
  in.setKey(Key::LeftAlt, false);
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_NE(in.touch(1).phase, TouchPhase::Ended);
}

struct CursorCase {
  eng::CursorMode mode;
  bool visible;
  bool relative;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from InputTest.
class Cursor : public InputTest, public ::testing::WithParamInterface<CursorCase> {};

// No frame() is needed, as the answer follows the two setters at once. Visibility decides only for
// a confined pointer: a free one does not ask for relative motion even when hidden, and a locked
// one does even when visible.
TEST_P(Cursor, HiddenConfinedOrLockedPointerTurnsWithoutLimit) {
  in.setCursorMode(GetParam().mode);
  in.setCursorVisible(GetParam().visible);
  EXPECT_EQ(in.wantsRelativeMouse(), GetParam().relative);
}

INSTANTIATE_TEST_SUITE_P(Modes, Cursor,
                         ::testing::Values(CursorCase{eng::CursorMode::Free, true, false},
                                           CursorCase{eng::CursorMode::Free, false, false},
                                           CursorCase{eng::CursorMode::Confined, true, false},
                                           CursorCase{eng::CursorMode::Confined, false, true},
                                           CursorCase{eng::CursorMode::Locked, true, true}));

}  // namespace
