// Named axes and buttons: key axes, mouse and gamepad sources, project bindings over the
// defaults, forced values, and the warning for names nobody defined.
#include <string>
#include <vector>

#include "InputFixture.h"

using eng::Key;

namespace {

// One row of the table: the keys pressed before a single frame, and the exact axis values read
// after it.
struct KeyAxisCase {
  std::vector<Key> held;
  float horizontal, vertical;
};

class KeyAxes : public InputTest, public ::testing::WithParamInterface<KeyAxisCase> {};

// The comparison is exact because key axes don't ramp up: one committed frame takes the value from
// 0 straight to -1, 0 or 1.
TEST_P(KeyAxes, HeldKeysGiveMinusOneZeroOrOne) {
  for (Key k : GetParam().held) in.setKey(k, true);
  frame();
  EXPECT_EQ(in.axis("Horizontal"), GetParam().horizontal);
  EXPECT_EQ(in.axis("Vertical"), GetParam().vertical);
}

// Opposite keys add up to zero instead of the later one winning, and letters and arrows feed the
// same axis: S gives -1, UpArrow gives 1, so Vertical reads 0.
INSTANTIATE_TEST_SUITE_P(Defaults, KeyAxes,
                         ::testing::Values(KeyAxisCase{{}, 0, 0}, KeyAxisCase{{Key::D}, 1, 0},
                                           KeyAxisCase{{Key::A}, -1, 0}, KeyAxisCase{{Key::A, Key::D}, 0, 0},
                                           KeyAxisCase{{Key::RightArrow, Key::W}, 1, 1},
                                           KeyAxisCase{{Key::S, Key::UpArrow}, 0, 0},
                                           KeyAxisCase{{Key::LeftArrow, Key::S}, -1, -1}));

TEST_F(InputTest, MouseAxesScaleTheMotionAndTheWheel) {
  // Both deltas land before the frame and must be summed, not overwritten: (6, -2) + (4, -2) =
  // (10, -4). At 0.1 per unit that reads 1.0 and -0.4.
  in.addMouseDelta({6, -2});
  in.addMouseDelta({4, -2});
  in.addScroll(1);
  frame();
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -0.4f);
  EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 0.1f);
  frame();  // motion is per frame
  EXPECT_EQ(in.axis("Mouse X"), 0);
  EXPECT_EQ(in.axis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, EveryNameTheGameReadsIsDefinedByDefault) {
  for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Ironsight", "Reload",
                           "NextWeapon", "PreviousWeapon", "Inventory", "Interaction", "Pause", "ThrowItem", "Fire",
                           "Jump", "Crouch", "Run"})
    EXPECT_TRUE(in.known(name)) << name;
  EXPECT_FALSE(world.log().contains("is not defined"));
}

TEST_F(InputTest, UnknownNameReadsZeroAndWarnsOncePerName) {
  frame();
  // Three readings of the same unknown name, through different methods, share a single warning.
  EXPECT_EQ(in.axis("Jetpack"), 0);
  EXPECT_FALSE(in.button("Jetpack"));
  EXPECT_FALSE(in.buttonDown("Jetpack"));
  EXPECT_FALSE(in.key("hyperspace"));
  // Asking whether a name is known is a plain query, so unlike a reading it leaves nothing in the
  // log.
  EXPECT_FALSE(in.known("Teleport"));
  EXPECT_EQ(world.log().count("\"Jetpack\" is not defined"), 1);
  EXPECT_EQ(world.log().count("\"hyperspace\" is not defined"), 1);
  EXPECT_FALSE(world.log().contains("Teleport"));
}

TEST_F(InputTest, ButtonsAlsoReadAsAxes) {
  in.setKey(Key::E, true);
  frame();
  EXPECT_TRUE(in.button("NextWeapon"));
  EXPECT_EQ(in.axis("NextWeapon"), 1);
  EXPECT_EQ(in.axis("PreviousWeapon"), 0);
}

TEST_F(InputTest, ProjectBindingsReplaceTheDefaultsOfTheirNameOnly) {
  // The fixture empties the project's list, so this is its only entry. The positive key L gives 1,
  // which invert turns into -1.
  eng::InputBinding h;
  h.name = "Horizontal";
  h.kind = "axis";
  h.positive = {"l"};
  h.negative = {"j"};
  h.invert = true;
  eng::project().inputs.push_back(h);
  in.setKey(Key::D, true);
  in.setKey(Key::L, true);
  in.setKey(Key::W, true);
  frame();
  EXPECT_EQ(in.axis("Horizontal"), -1);  // L inverted; D no longer counts
  EXPECT_EQ(in.axis("Vertical"), 1);
}

TEST_F(InputTest, GamepadDrivesTheSameNames) {
  in.setPadAxis(eng::PadAxis::LeftX, 0.1f);  // inside the dead zone
  in.setPadAxis(eng::PadAxis::LeftY, 1);
  // A trigger is analogue, but 0.8 is enough for a button reading to count as pressed.
  in.setPadAxis(eng::PadAxis::TriggerRight, 0.8f);
  in.setPadButton(eng::PadButton::A, true);
  frame();
  EXPECT_EQ(in.axis("Horizontal"), 0);
  EXPECT_EQ(in.axis("Vertical"), 1);
  EXPECT_TRUE(in.button("Fire"));
  EXPECT_TRUE(in.buttonDown("Jump"));
  EXPECT_FALSE(in.button("Ironsight"));
}

TEST_F(InputTest, ForcedValuesWinUntilCleared) {
  in.setKey(Key::D, true);
  // D is held throughout and would give 1, so -0.5 shows that the forced value replaces the key's
  // and isn't added to it.
  in.setAxis("Horizontal", -0.5f);
  in.setButton("Reload", true);
  // No binding defines this name. Forcing it is enough to make it readable without a warning.
  in.setButton("Jetpack", true);
  frame();
  EXPECT_EQ(in.axis("Horizontal"), -0.5f);
  EXPECT_TRUE(in.buttonDown("Reload"));
  EXPECT_TRUE(in.button("Jetpack"));
  EXPECT_FALSE(world.log().contains("Jetpack"));
  in.clearOverrides();
  // The release shows up through a frame: Reload was down in the last one and is up in this one,
  // which is the edge buttonUp reports. Horizontal falls back to D, still held.
  frame();
  EXPECT_EQ(in.axis("Horizontal"), 1);
  EXPECT_TRUE(in.buttonUp("Reload"));
}

}  // namespace
