// The on-screen controls: toggle and hold buttons, the stick at its rim and on release, the look
// finger and the one-third line, and the jump button's pending request.
#include "PlayerFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "player/ButtonInput.h"
#include "player/JoystickInput.h"
#include "player/TouchCameraInput.h"

namespace playertest {
namespace {

// Adds a stick with a knob, and a look area, to the fixture's player. Tests reach the stick and
// the look area through injected touches and a frame, but call the pointer handlers of buttons
// directly.
class MobileTest : public PlayerFixture {
 protected:
  static constexpr eng::Vec2 kScreen{900, 600};
  // The stick's background: 200 x 200 pixels with its lower-left corner at (50, 50).
  static constexpr eng::Vec2 kStickCorner{50, 50};
  static constexpr float kStickSize = 200;

  // The screen size is set before anything is built, and canvas scaling is switched off so that
  // one canvas unit is one pixel. Without that, the pixel positions from stickPoint() would miss
  // the stick. The input component is added once its image and the knob exist, and settle() then
  // puts the player on the ground.
  void SetUp() override {
    eng::input().setScreenSize(kScreen);
    build();
    eng::SceneObject& canvas = *world.scene().find("Vantor FPS UI");
    canvas.getComponent<eng::Canvas>()->scaleWithScreen = false;
    auto& stickObj = world.scene().create("Joystick", &canvas.transform());
    auto& r = stickObj.addComponent<eng::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = kStickCorner;
    r.sizeDelta = {kStickSize, kStickSize};
    stickObj.addComponent<eng::Image>();
    auto& knobObj = world.scene().create("Knob", &stickObj.transform());
    auto& kr = knobObj.addComponent<eng::RectTransform>();
    kr.sizeDelta = {60, 60};
    knobObj.addComponent<eng::Image>();
    stick = &stickObj.addComponent<JoystickInput>();
    knob = &kr;
    look = &world.scene().create("Look").addComponent<TouchCameraInput>();
    settle();
  }

  // The type is set before the one frame that runs here, so the button's first frame already sees
  // it. Buttons share a name and a place, which does no harm because tests keep the returned
  // reference and call its handlers themselves.
  ButtonInput& button(ButtonInput::ButtonType type) {
    auto& o = world.scene().create("Button", &world.scene().find("Vantor FPS UI")->transform());
    o.addComponent<eng::RectTransform>();
    o.addComponent<eng::Image>();
    auto& b = o.addComponent<ButtonInput>();
    b._ButtonType = type;
    frames(1);
    return b;
  }
  float alpha(const ButtonInput& b) const { return b.buttonImage->color.a; }
  // Turns fractions of the stick's square into screen pixels: (0.5, 0.5) is its centre at (150,
  // 150), and (3, 0.5) is (650, 150), far outside the right edge.
  eng::Vec2 stickPoint(float u, float v) const { return kStickCorner + eng::Vec2{u, v} * kStickSize; }

  JoystickInput* stick = nullptr;
  eng::RectTransform* knob = nullptr;
  TouchCameraInput* look = nullptr;
};

// The fixture's optional rig group is not built here, so the controls added in SetUp() are enough
// to switch the mode.
TEST_F(MobileTest, OnScreenControlsSwitchToMobileModeWithTheMouseAsAFinger) {
  EXPECT_TRUE(controller->Inputs.usingMobileInputs);
  EXPECT_TRUE(eng::input().mouseAsTouch());
  EXPECT_EQ(eng::input().cursorMode(), eng::CursorMode::Free);
  eng::input().setAxis("Vertical", 1);  // desktop axes no longer move the player
  frames(1);
  EXPECT_EQ(controller->Inputs.inputVector, eng::Vec2(0));
}

// The touch starts at the centre, which must read as zero, and is then dragged out. A drag to (2,
// 2) is equally far right and up, so both components come to about 0.707 and the length stays 1.
TEST_F(MobileTest, StickBeyondItsRimGivesAUnitVectorAndTheKnobStopsAtTheRim) {
  eng::input().touchDown(0, stickPoint(0.5f, 0.5f));
  frames(1);
  EXPECT_NEAR(glm::length(stick->InputVector), 0, 1e-4f);
  eng::input().touchMove(0, stickPoint(3, 0.5f));  // far to the right of the stick
  frames(1);
  EXPECT_NEAR(stick->InputVector.x, 1, 1e-4f);
  EXPECT_NEAR(stick->InputVector.z, 0, 1e-4f);
  // The knob's reach is the stick's size divided by KnobRestriction, so a larger value keeps the
  // knob nearer to the centre.
  EXPECT_NEAR(glm::length(knob->anchoredPosition), kStickSize / stick->KnobRestriction, 1e-3f);
  eng::input().touchMove(0, stickPoint(2, 2));
  frames(1);
  EXPECT_NEAR(glm::length(stick->InputVector), 1, 1e-4f);
  EXPECT_NEAR(stick->InputVector.x, stick->InputVector.z, 1e-4f);
  // Up on the screen is z in the stick's vector but y in the controller's two-part input.
  EXPECT_NEAR(controller->Inputs.inputVector.y, stick->InputVector.z, 1e-5f);
}

TEST_F(MobileTest, ReleasingTheStickStopsMovementInTheSameFrame) {
  eng::input().touchDown(0, stickPoint(0.5f, 0.5f));
  frames(1);
  eng::input().touchMove(0, stickPoint(0.5f, 1));
  frames(5);
  EXPECT_NEAR(controller->Inputs.inputVector.y, 1, 1e-4f);
  eng::input().touchUp(0);
  // Taken after the release but before the next frame, so any step made with the old input would
  // show. Height is left out of the comparison below.
  const eng::Vec3 before = position();
  frames(1);
  EXPECT_EQ(controller->Inputs.inputVector, eng::Vec2(0));
  EXPECT_EQ(knob->anchoredPosition, eng::Vec2(0));
  EXPECT_LT(glm::length(eng::Vec2{position().x - before.x, position().z - before.z}), 1e-5f);
}

// A finger counts only when it lands strictly to the right of a third of the screen's width: 300
// does not, 301 does. In the last case both fingers move up by 4, so a result of 4 and not 8 shows
// that the stick's side adds nothing.
TEST_F(MobileTest, LookFingerMustBeBeyondTheOneThirdLine) {
  const float line = 300;  // 900 / 3
  const struct {
    const char* what;
    std::vector<float> fingersX;  // in touch order; each then moves up by 4
    eng::Vec3 expected;
  } cases[] = {
      {"one finger on the stick's side", {100}, eng::Vec3{0}},
      {"a finger exactly on the line", {line}, eng::Vec3{0}},
      {"a finger just past the line", {line + 1}, {4, 0, 0}},
      {"stick finger first, look finger second", {100, 600}, {4, 0, 0}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.fingersX.size(); ++i)
      eng::input().touchDown(static_cast<int>(i) + 1, {c.fingersX[i], 400});
    // The fingers need a frame at their starting point, so that the move that follows is measured
    // as a change of 4 pixels. Upward movement arrives in x of the look vector.
    frames(1);
    for (std::size_t i = 0; i < c.fingersX.size(); ++i)
      eng::input().touchMove(static_cast<int>(i) + 1, eng::Vec2{c.fingersX[i], 404});
    frames(1);
    EXPECT_EQ(look->InputVector, c.expected) << c.what;
    // Lifting the fingers and running a frame brings the look vector back to zero, so no case
    // starts with movement left from the one before.
    for (std::size_t i = 0; i < c.fingersX.size(); ++i) eng::input().touchUp(static_cast<int>(i) + 1);
    frames(1);
    EXPECT_EQ(look->InputVector, eng::Vec3{0});
  }
}

TEST_F(MobileTest, LookFingerTurnsTheCamera) {
  eng::input().touchDown(0, {600, 300});
  frames(1);
  // The finger moves only once, so the second frame adds no turn and the expected angle is that of
  // 20 pixels, not 40.
  eng::input().touchMove(0, {620, 300});
  frames(2);  // the look area and the camera may run in either order within a frame
  EXPECT_FLOAT_EQ(camera->yRot, 20 * camera->lookSensitivity / CameraController::kTouchLookDivisor);
}

// Three presses take the input from off to on, off and on again. The checks run without a frame in
// between, so the handler itself must write the controller's input and the image's alpha.
TEST_F(MobileTest, ToggleButtonFlipsOnPressAndIgnoresRelease) {
  ButtonInput& run = button(ButtonInput::ButtonType::Run);
  EXPECT_FLOAT_EQ(alpha(run), ButtonInput::kOffAlpha);
  const bool expected[] = {true, false, true};
  for (bool on : expected) {
    run.onPointerDown({});
    EXPECT_EQ(controller->Inputs.runInput, on);
    run.onPointerUp({});
    EXPECT_EQ(controller->Inputs.runInput, on) << "release changes nothing";
    EXPECT_FLOAT_EQ(alpha(run), on ? 1.0f : ButtonInput::kOffAlpha);
  }
}

// Each row pairs a button type with the input field it drives, through a pointer to member. Press
// and release must take effect inside the handlers, as no frame runs before the checks.
TEST_F(MobileTest, HoldButtonsFollowThePress) {
  using T = ButtonInput::ButtonType;
  const struct {
    T type;
    bool VantorFPSInputs::*field;
  } cases[] = {{T::Shoot, &VantorFPSInputs::shootInput},       {T::Reload, &VantorFPSInputs::reloadInput},
               {T::NextWeapon, &VantorFPSInputs::nextWeaponInput}, {T::ZoomIn, &VantorFPSInputs::zoomInInput},
               {T::ThrowGrenade, &VantorFPSInputs::throwItemInput}};
  for (const auto& c : cases) {
    ButtonInput& b = button(c.type);
    b.onPointerDown({});
    EXPECT_TRUE(controller->Inputs.*c.field);
    EXPECT_FLOAT_EQ(alpha(b), 1);
    b.onPointerUp({});
    EXPECT_FALSE(controller->Inputs.*c.field);
    EXPECT_FLOAT_EQ(alpha(b), ButtonInput::kOffAlpha);
  }
}

// The first press starts a jump. The second, made in the air, has to wait as a request until
// touchdown and fire once there; holding the button on through the second landing must not start a
// third jump.
TEST_F(MobileTest, JumpButtonHeldInTheAirJumpsOnLandingOnce) {
  ButtonInput& jump = button(ButtonInput::ButtonType::Jump);
  jump.onPointerDown({});
  frames(3);
  ASSERT_FALSE(capsule->isGrounded());
  jump.onPointerUp({});
  jump.onPointerDown({});  // pressed again in the air and held
  ASSERT_TRUE(world.runUntil([&] { return state() == PlayerStates::Landing; }, 200));
  frames(3);
  EXPECT_FALSE(capsule->isGrounded()) << "the held request fires at touchdown";
  ASSERT_TRUE(world.runUntil([&] { return state() == PlayerStates::Landing; }, 200));
  // Ten frames are 0.2 s, time enough for a request that was wrongly kept to lift the player off
  // again.
  frames(10);
  EXPECT_TRUE(capsule->isGrounded()) << "still held, but the request was consumed";
  jump.onPointerUp({});
}

// The opposite of the held case: the second press is made and released while still in the air, so
// the release must drop the waiting request and the player stays down after landing.
TEST_F(MobileTest, JumpButtonReleasedBeforeLandingCancelsTheRequest) {
  ButtonInput& jump = button(ButtonInput::ButtonType::Jump);
  jump.onPointerDown({});
  frames(1);
  jump.onPointerUp({});
  frames(2);
  ASSERT_FALSE(capsule->isGrounded());
  jump.onPointerDown({});
  frames(2);
  jump.onPointerUp({});
  ASSERT_TRUE(world.runUntil([&] { return state() == PlayerStates::Landing; }, 200));
  frames(10);
  EXPECT_TRUE(capsule->isGrounded());
}

}  // namespace
}  // namespace playertest
