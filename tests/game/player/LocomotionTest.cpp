// The player's state table, speeds on every frame rate, falling off a ledge and the jump request.
#include <cmath>

#include "PlayerFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "items/PowerupsManager.h"

namespace playertest {
namespace {

// Leaves out height, so that settling onto the floor or falling does not count as walking.
float horizontalDistance(eng::Vec3 a, eng::Vec3 b) { return glm::length(eng::Vec2{b.x - a.x, b.z - a.z}); }

// One row of the state table: the buttons held, and the state and speed they must lead to.
struct StateCase {
  const char* name;
  bool forward, run, crouch;
  PlayerStates expected;
  float speed;  // m/s on the ground
};

class StateTable : public PlayerFixture, public ::testing::WithParamInterface<StateCase> {};

// Speed is measured as distance over time, from 25 frames that begin after the player has reached
// his pace. At 2 m/s he must cover 2 * 25 * kFrame metres.
TEST_P(StateTable, InputsGiveStateAndSpeed) {
  const StateCase& c = GetParam();
  build();
  settle();
  eng::Input& in = eng::input();
  in.setAxis("Vertical", c.forward ? 1.0f : 0.0f);
  in.setButton("Run", c.run);
  in.setButton("Crouch", c.crouch);
  frames(30);  // crouching settles the shorter capsule onto the floor first
  const eng::Vec3 start = position();
  frames(25);
  EXPECT_EQ(state(), c.expected);
  EXPECT_NEAR(horizontalDistance(start, position()) / (25 * kFrame), c.speed, 0.05f);
}

// Crouch wins over run, so CrouchAndRun moves at 1 and not at 4.5. Crouching without moving still
// counts as Idle.
INSTANTIATE_TEST_SUITE_P(
    Player, StateTable,
    ::testing::Values(StateCase{"Still", false, false, false, PlayerStates::Idle, 0},
                      StateCase{"Walk", true, false, false, PlayerStates::Walking, 2},
                      StateCase{"Run", true, true, false, PlayerStates::Running, 4.5f},
                      StateCase{"CrouchAndRun", true, true, true, PlayerStates::Crouching, 1},
                      StateCase{"CrouchStill", false, false, true, PlayerStates::Idle, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class FrameRate : public PlayerFixture, public ::testing::WithParamInterface<double> {};

// The same second is cut into 100, 50 or 20 steps, and each must cover 2 metres. A movement that
// forgot to scale by the frame time would differ between them.
TEST_P(FrameRate, OneSecondOfWalkingCoversTheWalkSpeed) {
  const double dt = GetParam();
  build();
  settle();
  eng::input().setAxis("Vertical", 1);
  // Two frames bring the player up to speed before the distance is measured.
  frames(2, dt);
  const eng::Vec3 start = position();
  world.run(1.0, dt);
  EXPECT_NEAR(horizontalDistance(start, position()), 2, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Player, FrameRate, ::testing::Values(0.01, 0.02, 0.05));

// The scale of 1e-10 is not zero, so a plain test for zero would miss it, and dividing by such a
// small frame time could throw the player far away. With time frozen he must also stay grounded
// and not slip into Jumping.
TEST_F(PlayerFixture, FrozenTimeKeepsThePlayerInPlaceAndOnTheGround) {
  build();
  settle();
  eng::input().setAxis("Vertical", 1);
  for (float scale : {0.0f, 1e-10f}) {
    eng::time().setScale(scale);
    const eng::Vec3 start = position();
    frames(20);
    EXPECT_LT(horizontalDistance(start, position()), 1e-6f) << "time scale " << scale;
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_NE(state(), PlayerStates::Jumping);
  }
}

// Walks off the edge without a jump and follows the state frame by frame. In the air it must be
// Jumping, and the next state after that must be Landing.
TEST_F(PlayerFixture, WalkingOffALedgeFallsAsJumpingAndLandsWithTheFallTime) {
  build();
  auto& land = controller->Locomotion.LandSound;
  land.push_back(clip("test-land"));
  controller->Health.fallDamageTimer = 0.1f;  // so that this short fall hurts
  controller->Health.fallDamagePerSecond = 100;
  // The floors' centres are 6 units apart, at -0.5 and -6.5, which makes the drop.
  box("Pit floor", {0, -6.5f, 0}, {100, 1, 100});
  world.scene().find("Floor")->transform().setPosition({0, -0.5f, -19});  // its edge at z = 1
  settle();
  eng::input().setAxis("Vertical", 1);

  bool fell = false;
  float fallTime = 0;
  for (int i = 0; i < 400 && state() != PlayerStates::Landing; ++i) {
    frames(1);
    if (state() == PlayerStates::Jumping) {
      fell = true;
      // Landing sets the timer back to 0, so the last value seen in the air is kept for the damage
      // check.
      fallTime = controller->fallTimer;
    } else if (fell) {
      EXPECT_EQ(state(), PlayerStates::Landing) << "a frame in the air that is not Jumping";
    }
  }
  ASSERT_TRUE(fell);
  EXPECT_EQ(state(), PlayerStates::Landing);
  EXPECT_FALSE(controller->Jumping);
  EXPECT_FLOAT_EQ(controller->fallTimer, 0);
  EXPECT_GT(controller->Locomotion.footStepSource->voiceCount(), 0);
  // The cast drops the fraction, so a fall of 0.587 seconds costs 58 and not 59. The log and the
  // hit points must both use that whole number.
  const int damage = static_cast<int>(100 * fallTime);
  EXPECT_TRUE(world.log().contains("Fall Damage : " + std::to_string(damage)));
  EXPECT_EQ(controller->Health.currentHealth, 100 - damage);
}

// A press in the air is kept as a request until touchdown, although the button is up again by
// then. The first check on jumpInput shows that the request of the first jump is gone, so the
// pending one can only come from the second press.
TEST_F(PlayerFixture, KeyPressedInTheAirJumpsOnLanding) {
  build();
  settle();
  eng::Input& in = eng::input();
  in.setButton("Jump", true);
  frames(2);
  in.setButton("Jump", false);
  frames(3);
  ASSERT_FALSE(capsule->isGrounded());
  EXPECT_FALSE(controller->Inputs.jumpInput) << "the first jump consumed its request";

  in.setButton("Jump", true);
  frames(1);
  in.setButton("Jump", false);
  frames(1);
  EXPECT_TRUE(controller->Inputs.jumpInput) << "pending while airborne";
  ASSERT_TRUE(world.runUntil([&] { return state() == PlayerStates::Landing; }, 200));
  // A few frames let the stored request lift the player off the floor again and be used up.
  frames(3);
  EXPECT_FALSE(capsule->isGrounded()) << "jumped again at touchdown";
  EXPECT_FALSE(controller->Inputs.jumpInput);
}

// The boost is added and not multiplied: 4.5 + 3 gives 7.5. The step pause is one over the speed,
// here about 0.133 seconds, so steps keep up with the faster run.
TEST_F(PlayerFixture, SpeedBoostAddsToTheBaseSpeedAndShortensTheStepPause) {
  auto& powerups = world.scene().create("Powerups").addComponent<PowerupsManager>();
  powerups._SpeedBoost.isActive = true;
  powerups._SpeedBoost.SpeedBoostAmount = 3;
  build();
  settle();
  eng::input().setAxis("Vertical", 1);
  eng::input().setButton("Run", true);
  frames(5);
  const eng::Vec3 start = position();
  frames(25);
  EXPECT_NEAR(horizontalDistance(start, position()) / (25 * kFrame), 7.5f, 0.05f);
  EXPECT_FLOAT_EQ(controller->Locomotion.footSoundDelay, 1 / 7.5f);
}

// The lock stops movement and the change of the capsule, which keeps its height of 2, but input is
// still read, so crouchInput becomes true. The position is compared exactly because no drift is
// allowed.
TEST_F(PlayerFixture, LockedMovementKeepsStatesButNotPosition) {
  build();
  settle();
  controller->lockMovement = true;
  eng::input().setAxis("Vertical", 1);
  eng::input().setButton("Crouch", true);
  const eng::Vec3 start = position();
  frames(10);
  EXPECT_EQ(position(), start);
  EXPECT_FLOAT_EQ(capsule->height(), 2);
  EXPECT_TRUE(controller->Inputs.crouchInput);
}

// Takes the player through a jump, a landing and a walk without adding any clip, so picking a
// sound from an empty list would show up here.
TEST_F(PlayerFixture, EmptySoundListsPlayNothing) {
  build();
  settle();
  eng::input().setButton("Jump", true);
  frames(1);
  eng::input().setButton("Jump", false);
  ASSERT_TRUE(world.runUntil([&] { return state() == PlayerStates::Landing; }, 200));
  eng::input().setAxis("Vertical", 1);
  frames(60);
  EXPECT_EQ(controller->Locomotion.footStepSource->voiceCount(), 0);
}

}  // namespace
}  // namespace playertest
