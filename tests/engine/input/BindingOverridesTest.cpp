// A player's overrides replace one part of a named input's controls and leave the rest, apply
// from the next frame on, and go away with a reset.
#include "InputFixture.h"
#include "engine/input/BindingOverrides.h"

namespace {

TEST_F(InputTest, AnOverriddenKeyDrivesTheInputAndTheOldKeyNoLonger) {
  eng::setBindingOverride("Vertical", eng::BindingPart::Positive, {"i"});
  in.setKey(eng::Key::W, true);
  frame();
  EXPECT_EQ(in.axis("Vertical"), 0) << "W was freed";
  in.setKey(eng::Key::W, false);
  in.setKey(eng::Key::I, true);
  frame();
  EXPECT_EQ(in.axis("Vertical"), 1);
  in.setKey(eng::Key::I, false);
  in.setKey(eng::Key::S, true);
  frame();
  EXPECT_EQ(in.axis("Vertical"), -1) << "the other side keeps its keys";
  in.setKey(eng::Key::S, false);
  in.setPadAxis(eng::PadAxis::LeftY, 1);
  frame();
  EXPECT_GT(in.axis("Vertical"), 0.9f) << "the stick binding has no keys and stays";
  EXPECT_EQ(eng::boundControls("Vertical", eng::BindingPart::Positive), std::vector<std::string>{"i"});
}

TEST_F(InputTest, AGamepadOverrideMovesBetweenButtonsAndTriggers) {
  // Fire is a mouse button and the right trigger; bind it to the pad's A and back to a trigger.
  eng::setBindingOverride("Fire", eng::BindingPart::Gamepad, {"a"});
  in.setPadAxis(eng::PadAxis::TriggerRight, 1);
  frame();
  EXPECT_FALSE(in.button("Fire")) << "the trigger was freed";
  in.setPadAxis(eng::PadAxis::TriggerRight, 0);
  in.setPadButton(eng::PadButton::A, true);
  frame();
  EXPECT_TRUE(in.button("Fire"));
  in.setPadButton(eng::PadButton::A, false);
  in.setKey(eng::Key::Mouse0, true);
  frame();
  EXPECT_TRUE(in.button("Fire")) << "the mouse button is not a gamepad control";

  eng::setBindingOverride("Fire", eng::BindingPart::Gamepad, {"triggerleft"});
  EXPECT_EQ(eng::boundControls("Fire", eng::BindingPart::Gamepad), std::vector<std::string>{"triggerleft"});
  in.setKey(eng::Key::Mouse0, false);
  in.setPadAxis(eng::PadAxis::TriggerLeft, 1);
  frame();
  EXPECT_TRUE(in.button("Fire"));
}

TEST_F(InputTest, AnOverrideOfAPartTheInputLacksGoesOnItsFirstBindingAndResetDropsIt) {
  // Reload has no negative keys and Pause no trigger: the override still takes.
  eng::setBindingOverride("Pause", eng::BindingPart::Gamepad, {"triggerleft", "y"});
  in.setPadButton(eng::PadButton::Start, true);
  frame();
  EXPECT_FALSE(in.button("Pause"));
  in.setPadButton(eng::PadButton::Start, false);
  in.setPadButton(eng::PadButton::Y, true);
  frame();
  EXPECT_TRUE(in.button("Pause"));
  EXPECT_EQ(eng::boundControls("Pause", eng::BindingPart::Gamepad), (std::vector<std::string>{"y", "triggerleft"}));

  in.reset();
  in.setPadButton(eng::PadButton::Start, true);
  frame();
  EXPECT_TRUE(in.button("Pause")) << "a reset brings the project's bindings back";
  EXPECT_FALSE(eng::hasBindingOverride("Pause"));
}

TEST_F(InputTest, TheFirstControlDownIsReportedOnceForCapture) {
  frame();
  EXPECT_EQ(in.anyKeyDown(), eng::Key::None);
  in.setKey(eng::Key::K, true);
  in.setPadButton(eng::PadButton::X, true);
  in.setPadAxis(eng::PadAxis::TriggerLeft, 0.8f);
  frame();
  EXPECT_EQ(in.anyKeyDown(), eng::Key::K);
  EXPECT_EQ(in.anyPadButtonDown(), eng::PadButton::X);
  EXPECT_EQ(in.anyTriggerDown(), eng::PadAxis::TriggerLeft);
  frame();
  EXPECT_EQ(in.anyKeyDown(), eng::Key::None) << "held, not newly down";
  EXPECT_EQ(in.anyPadButtonDown(), eng::PadButton::Count);
  EXPECT_EQ(in.anyTriggerDown(), eng::PadAxis::Count);
}

}  // namespace
