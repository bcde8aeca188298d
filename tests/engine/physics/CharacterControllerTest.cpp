// The character capsule: grounding, falling off ledges, walls, steps and slopes.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using eng::CollisionFlags;
using eng::Vec3;

class Capsule : public PhysicsTest {
 protected:
  /// A player-sized capsule standing with its feet at `feet` (the object's origin).
  eng::CharacterController& player(Vec3 feet = {0, 0.01f, 0}) {
    auto& cc = object("Player", feet).addComponent<eng::CharacterController>();
    cc.setCenter({0, 1, 0});
    steps();
    return cc;
  }
  /// One frame of the game's movement: the displacement of a speed over the physics step.
  unsigned walk(eng::CharacterController& cc, Vec3 velocity, int frames = 1) {
    // Each frame steps the world and then moves. Only the flags of the last move are returned, so
    // contacts made earlier in a long walk are not reported, and zero frames give 0.
    unsigned flags = 0;
    for (int i = 0; i < frames; ++i) {
      world.step(1, 0.02);
      flags = cc.move(velocity * 0.02f);
    }
    return flags;
  }
  static constexpr float kFallSpeed = 5;  // the downward speed the game holds while grounded
};

TEST_F(Capsule, StandsGroundedWhenPressedDown) {
  floor();
  auto& cc = player();
  // Pressing down 0.1 per frame closes the 0.01 gap the player starts with; the capsule then rests
  // skinWidth above the floor.
  const unsigned flags = walk(cc, {0, -kFallSpeed, 0}, 3);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_TRUE(flags & CollisionFlags::Below);
  EXPECT_NEAR(cc.transform().position().y, cc.skinWidth, 0.02f);
  EXPECT_LT(glm::length(cc.velocity()), 0.01f) << "pressed against the floor it does not move";
}

// Each frame goes 0.06 forward and, in the air, 0.1 down: the centre passes the edge after about
// 34 frames and the 2 m drop takes about 20, so 60 frames take in the landing.
TEST_F(Capsule, WalkingOffALedgeClearsGroundedUntilItLands) {
  box("Ledge", {0, 1.5f, 0}, {4, 1, 4});  // top at y = 2, edge at z = 2
  floor();
  auto& cc = player({0, 2.01f, 0});
  walk(cc, {0, -kFallSpeed, 0});
  ASSERT_TRUE(cc.isGrounded());
  std::vector<bool> grounded;
  for (int i = 0; i < 60; ++i) {
    walk(cc, {0, -kFallSpeed, 3});
    grounded.push_back(cc.isGrounded());
  }
  // Grounded on the ledge, then airborne for a while, then grounded on the floor below.
  const auto firstAir = std::find(grounded.begin(), grounded.end(), false);
  ASSERT_NE(firstAir, grounded.end());
  const auto landing = std::find(firstAir, grounded.end(), true);
  ASSERT_NE(landing, grounded.end());
  EXPECT_GT(landing - firstAir, 3);
  EXPECT_TRUE(std::all_of(landing, grounded.end(), [](bool g) { return g; }));
  EXPECT_NEAR(cc.transform().position().y, cc.skinWidth, 0.05f);
}

// Thirty frames at 4 m/s ask for 2.4 m, but the wall's face is at z = 1.4 and the capsule's radius
// is 0.5, so the centre stops near 0.9 and the velocity reads near zero.
TEST_F(Capsule, VelocityAgainstAWallIsWhatWasAchieved) {
  floor();
  box("Wall", {0, 1, 1.5f}, {10, 2, 0.2f});
  auto& cc = player();
  const unsigned flags = walk(cc, {0, -kFallSpeed, 4}, 30);
  EXPECT_TRUE(flags & CollisionFlags::Sides);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_LT(cc.transform().position().z, 1.5f - 0.1f - 0.5f + 0.01f) << "stopped by the wall";
  EXPECT_LT(glm::length(cc.velocity()), 0.05f);
}

TEST_F(Capsule, SlidesAlongAWallHitAtAnAngle) {
  floor();
  box("Wall", {0, 1, 1.5f}, {10, 2, 0.2f});
  auto& cc = player();
  walk(cc, {0, -kFallSpeed, 4}, 30);
  // A single frame that starts in contact with the wall, so the velocity read below belongs to the
  // sliding move alone.
  walk(cc, {3, -kFallSpeed, 3});
  EXPECT_NEAR(cc.velocity().x, 3.0f, 0.3f) << "the part along the wall survives";
  EXPECT_NEAR(cc.velocity().z, 0.0f, 0.3f);
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
};

class Steps : public Capsule, public ::testing::WithParamInterface<StepCase> {};

// Forty frames at 3 m/s cover 2.4 m, enough to stand on the step, which spans z 1 to 3. A blocked
// capsule keeps its centre before the front face.
TEST_P(Steps, ClimbsOnlyStepsWithinStepOffset) {
  floor();
  const float h = GetParam().height;
  box("Step", {0, h / 2, 2}, {4, h, 2});  // front face at z = 1
  auto& cc = player();
  walk(cc, {0, -kFallSpeed, 3}, 40);
  if (GetParam().climbs) {
    EXPECT_GT(cc.transform().position().z, 1.2f);
    EXPECT_NEAR(cc.transform().position().y, h + cc.skinWidth, 0.05f);
  } else {
    EXPECT_LT(cc.transform().position().z, 1.0f);
  }
  EXPECT_TRUE(cc.isGrounded());
}

// The names write 0.2 as 0_2, since gtest accepts only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{"kerb_0_2", 0.2f, true}, StepCase{"crate_0_6", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
  bool walksUp;
};

class Slopes : public Capsule, public ::testing::WithParamInterface<SlopeCase> {};

// Sixty frames ask for 3.6 m, at most 2.6 m beyond the foot of the ramp; at 25 degrees that is a
// height of about 1.2. The steep ramp may still lift the capsule a little at its foot, hence the
// limit of 0.35 and not zero.
TEST_P(Slopes, WalksUpOnlyWithinTheSlopeLimit) {
  floor();
  // A long ramp rising along +z from z = 1, as a wedge mesh.
  const float len = 6, rise = len * std::tan(GetParam().degrees * 3.14159265f / 180.0f);
  auto& ramp = object("Ramp", {0, 0, 1 + len / 2}).addComponent<eng::MeshCollider>();
  ramp.setWedge({6, rise, len});
  auto& cc = player();
  walk(cc, {0, -kFallSpeed, 3}, 60);
  if (GetParam().walksUp)
    EXPECT_GT(cc.transform().position().y, 0.5f);
  else
    EXPECT_LT(cc.transform().position().y, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{"gentle_25", 25, true}, SlopeCase{"steep_60", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Capsule, JumpLeavesTheGroundAndACeilingStopsIt) {
  floor();
  box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});  // underside at y = 2.5
  auto& cc = player();
  walk(cc, {0, -kFallSpeed, 0});
  // One frame at 30 m/s asks for 0.6, which would lift the head of the 2 m capsule to about 2.6,
  // past the ceiling.
  const unsigned flags = walk(cc, {0, 30, 0});
  EXPECT_FALSE(cc.isGrounded());
  EXPECT_TRUE(flags & CollisionFlags::Above);
  EXPECT_LT(cc.transform().position().y + 2, 2.5f);
}

// move is not called while the crate falls, so a change of the player's position would have to
// come from the physics. The crate is 0.5 high and should settle with its centre near 2.25.
TEST_F(Capsule, IsNotPushedByBodiesButBlocksThem) {
  floor();
  auto& cc = player();
  walk(cc, {0, -kFallSpeed, 0});
  const Vec3 before = cc.transform().position();
  auto& crate = body(box("Crate", {0, 4, 0}, {0.5f, 0.5f, 0.5f}));
  steps(60);
  EXPECT_EQ(cc.transform().position(), before);
  EXPECT_GT(crate.position().y, 1.9f) << "resting on the capsule's head";
}

TEST_F(Capsule, DisabledCapsuleDoesNotMove) {
  floor();
  auto& cc = player();
  walk(cc, {0, -kFallSpeed, 0});
  cc.setEnabled(false);
  const Vec3 before = cc.transform().position();
  EXPECT_EQ(cc.move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(cc.transform().position(), before);
  EXPECT_TRUE(cc.isGrounded()) << "keeps the state of its last move";
}

// One bad component refuses the whole move. NaN compares unequal to itself, so the position check
// would also fail if NaN had got into it.
TEST_F(Capsule, RejectsANonFiniteMove) {
  floor();
  auto& cc = player();
  const Vec3 before = cc.transform().position();
  cc.move({NAN, 0, 0});
  EXPECT_EQ(cc.transform().position(), before);
  EXPECT_TRUE(world.log().contains("rejected a non-finite move"));
}

// The centre stays 1 above the feet, which spawn at 0.01, so a height of 1 spans 0.51 to 1.51 and
// the capsule's lower end lifts off the floor.
TEST_F(Capsule, CrouchingShrinksAboutTheCentre) {
  floor();
  auto& cc = player();
  cc.setHeight(1);
  EXPECT_NEAR(cc.bounds().min().y, 0.5f + 0.01f, 1e-4f);
  EXPECT_NEAR(cc.bounds().max().y, 1.5f + 0.01f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
