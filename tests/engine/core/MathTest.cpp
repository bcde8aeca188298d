// Rotation conventions, look rotations, smoothing and angle helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

namespace {

using eng::Quat;
using eng::Vec3;
namespace mx = eng::mathx;

// Checks the mathx helpers with tables and hand-worked cases, from Euler conversion and look
// rotations to damping, stepping and angle arithmetic. Rotations are judged by where they send an
// axis or by the angle between them, not by quaternion components, because q and -q are the same
// rotation. Angles are in degrees, and readings near the wrap are compared on the circle.
void expectNear(Vec3 got, Vec3 want, float tol = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

struct EulerCase {
  Vec3 angles;
  Vec3 input;
  Vec3 expected;
};

class EulerDirections : public ::testing::TestWithParam<EulerCase> {};

// +x right, +y up, +z forward: pitch down, yaw right, roll right-to-up; z then x then y.
TEST_P(EulerDirections, RotateAboutZThenXThenY) {
  const EulerCase& c = GetParam();
  expectNear(mx::euler(c.angles) * c.input, c.expected);
}

// The last row separates roll from yaw: roll takes right to up first, and yaw about the up axis
// then leaves it there. With yaw applied first, right would end up pointing backward.
INSTANTIATE_TEST_SUITE_P(Table, EulerDirections,
                         ::testing::Values(EulerCase{{90, 0, 0}, eng::kForward, {0, -1, 0}},
                                           EulerCase{{0, 90, 0}, eng::kForward, {1, 0, 0}},
                                           EulerCase{{0, 0, 90}, eng::kRight, {0, 1, 0}},
                                           // x before y: forward goes down, then yaw keeps it down
                                           EulerCase{{90, 90, 0}, eng::kForward, {0, -1, 0}},
                                           // z before x: right goes up, then pitch takes up to forward
                                           EulerCase{{90, 0, 90}, eng::kRight, {0, 0, 1}},
                                           EulerCase{{0, 90, 90}, eng::kRight, {0, 1, 0}}));

struct ReadingCase {
  Vec3 written;
  Vec3 read;
};

class EulerReadings : public ::testing::TestWithParam<ReadingCase> {};

// The range is half open, so 360 itself must be folded to 0.
TEST_P(EulerReadings, ReadBackWrappedToZeroTo360) {
  const ReadingCase& c = GetParam();
  const Vec3 r = mx::eulerOf(mx::euler(c.written));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(r[i], 0.0f);
    EXPECT_LT(r[i], 360.0f);
    // Near 0 the reading may land just below 360; compare on the circle.
    EXPECT_NEAR(std::fabs(mx::deltaAngle(r[i], c.read[i])), 0.0f, 1e-3f) << "component " << i;
  }
}

// Pitches stay within 90 degrees either way, where the reading is unique. Beyond that a rotation
// has a second set of angles and the reading need not match what was written.
INSTANTIATE_TEST_SUITE_P(Table, EulerReadings,
                         ::testing::Values(ReadingCase{{30, 45, 60}, {30, 45, 60}},
                                           ReadingCase{{-30, -45, -60}, {330, 315, 300}},
                                           ReadingCase{{10, 370, -5}, {10, 10, 355}},
                                           ReadingCase{{0, -1e-5f, 0}, {0, 0, 0}},
                                           ReadingCase{{0, 0, 0}, {0, 0, 0}},
                                           ReadingCase{{80, 200, 10}, {80, 200, 10}}));

TEST(EulerReadings, RebuildingFromAReadingGivesTheSameRotation) {
  const Quat q = mx::euler(Vec3{-20, 135, 170});
  // Compares the rotations rather than the angles, so any equivalent set of angles passes.
  EXPECT_LT(mx::angle(q, mx::euler(mx::eulerOf(q))), 1e-2f);
}

TEST(RotationAngle, SmallAnglesAreResolved) {
  for (float deg : {0.01f, 0.5f, 90.0f, 179.0f}) {
    // An arc cosine of the quaternion dot product would fail here: for 0.01 degrees the cosine of
    // the half angle differs from 1 by about 4e-9, which a float rounds away. The tolerance scales
    // with the angle so that small ones are tested as strictly as large ones.
    EXPECT_NEAR(mx::angle(eng::kIdentity, mx::angleAxis(deg, eng::kUp)), deg, deg * 1e-3f);
  }
  const Quat target = mx::angleAxis(0.03f, eng::kRight);
  // Stepping by a third of a tiny angle works only if that angle is measured correctly first.
  EXPECT_NEAR(mx::angle(mx::rotateTowards(eng::kIdentity, target, 0.01f), eng::kIdentity), 0.01f, 1e-4f);
}

TEST(LookRotation, ForwardFollowsTheDirectionAndUpStaysUp) {
  for (Vec3 dir : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 1, 1}, Vec3{-3, 0.5f, 2}}) {
    const Quat q = mx::lookRotation(dir);
    // The directions are not unit length, so lookRotation has to cope with any scale.
    expectNear(q * eng::kForward, glm::normalize(dir));
    // The right axis stays horizontal when up is world up.
    EXPECT_NEAR((q * eng::kRight).y, 0.0f, 1e-5f);
    EXPECT_GT((q * eng::kUp).y, 0.0f);
  }
}

TEST(LookRotation, DegenerateInputsStayFinite) {
  EXPECT_LT(mx::angle(mx::lookRotation(Vec3{0}), eng::kIdentity), 1e-4f);
  // Looking along the up axis leaves no sideways direction: the cross product of the two is zero,
  // and normalising it would give NaN.
  const Quat straightUp = mx::lookRotation(eng::kUp);
  EXPECT_TRUE(mx::finite(straightUp));
  expectNear(straightUp * eng::kForward, eng::kUp);
}

struct DampCase {
  float from, to, smoothTime, dt;
};

class SmoothDamp : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDamp, ReachesTheTargetWithoutOvershoot) {
  const DampCase& c = GetParam();
  float x = c.from, v = 0;
  // Turns the overshoot test round for falling values. Going from 5 to -5, an x of -5.1 gives
  // (-0.1) * (-1) = 0.1, which fails.
  const float sign = c.to > c.from ? 1.0f : -1.0f;
  for (int i = 0; i < 2000; ++i) {
    // The velocity v is updated by the call and must be carried from step to step, or each step
    // would start from rest.
    x = mx::smoothDamp(x, c.to, v, c.smoothTime, c.dt);
    ASSERT_LE((x - c.to) * sign, 1e-6f) << "overshot at step " << i;
  }
  EXPECT_NEAR(x, c.to, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, SmoothDamp,
                         ::testing::Values(DampCase{0, 10, 0.3f, 0.02f}, DampCase{5, -5, 0.1f, 0.02f},
                                           DampCase{0, 1, 0.05f, 0.5f},  // step much longer than the smoothing
                                           DampCase{100, 99, 1.0f, 1.0f / 60}));

TEST(SmoothDamp, ZeroStepChangesNothing) {
  float v = 2;
  // The velocity is 2, not 0, so this shows that even a moving value stays put when no time
  // passes.
  EXPECT_FLOAT_EQ(mx::smoothDamp(3.0f, 10.0f, v, 0.3f, 0.0f), 3.0f);
}

struct MoveCase {
  float from, to, step, expected;
};

class MoveTowards : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowards, StepsByAtMostTheLimitAndLandsExactly) {
  const MoveCase& c = GetParam();
  // Exact comparison on purpose: when the step covers the distance, the result must be the target
  // itself, without rounding error. The vector overload is held to the same numbers.
  EXPECT_EQ(mx::moveTowards(c.from, c.to, c.step), c.expected);
  const Vec3 v = mx::moveTowards(Vec3{c.from, 0, 0}, Vec3{c.to, 0, 0}, c.step);
  EXPECT_EQ(v.x, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MoveTowards,
                         ::testing::Values(MoveCase{0, 10, 3, 3}, MoveCase{0, 10, 20, 10}, MoveCase{10, 0, 4, 6},
                                           MoveCase{2, 2, 1, 2}, MoveCase{0, 0.3f, 0.3f, 0.3f},
                                           MoveCase{1, 5, 0, 1}));

TEST(MoveTowards, DiagonalStepKeepsTheDirection) {
  // The distance is 5, so a step of 2.5 goes half way along both axes.
  const Vec3 r = mx::moveTowards(Vec3{0}, Vec3{3, 4, 0}, 2.5f);
  expectNear(r, Vec3{1.5f, 2, 0});
}

struct DeltaCase {
  float a, b, delta;
};

class DeltaAngle : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(DeltaAngle, ShortestWayInMinus180To180) {
  EXPECT_NEAR(mx::deltaAngle(GetParam().a, GetParam().b), GetParam().delta, 1e-4f);
}

// The result is how far to turn from a to b. A half turn has two equally short ways and reads
// +180, so 0 to -180 gives 180, not -180.
INSTANTIATE_TEST_SUITE_P(Table, DeltaAngle,
                         ::testing::Values(DeltaCase{350, 10, 20}, DeltaCase{10, 350, -20}, DeltaCase{0, 180, 180},
                                           DeltaCase{0, -180, 180}, DeltaCase{720, 90, 90},
                                           DeltaCase{-90, 90, 180}));

TEST(Angles, WrapAndUnsignedAndSigned) {
  EXPECT_EQ(mx::wrap360(-90), 270);
  EXPECT_EQ(mx::wrap360(360), 0);
  EXPECT_EQ(mx::wrap360(-1e-7f), 0);  // would round to 360 without the last fold
  EXPECT_NEAR(mx::angle(Vec3{1, 0, 0}, Vec3{0, 0, 5}), 90, 1e-4f);
  EXPECT_NEAR(mx::angle(Vec3{1, 0, 0}, Vec3{-2, 0, 0}), 180, 1e-4f);
  // A zero vector has no direction; the angle is defined as 0 instead of the NaN a division by its
  // length would give.
  EXPECT_EQ(mx::angle(Vec3{0}, Vec3{1, 0, 0}), 0);
  // Forward to right about up is positive, the same sense as a positive yaw.
  EXPECT_NEAR(mx::signedAngle(eng::kForward, eng::kRight, eng::kUp), 90, 1e-4f);
  EXPECT_NEAR(mx::signedAngle(eng::kRight, eng::kForward, eng::kUp), -90, 1e-4f);
  // No turning sense for opposite directions: the positive sign wins.
  EXPECT_NEAR(mx::signedAngle(eng::kForward, -eng::kForward, eng::kUp), 180, 1e-4f);
  // The short way from 350 to 10 is +20, so half of it reaches 360, which wraps to 0. Plain
  // interpolation would give 180.
  EXPECT_NEAR(mx::wrap360(mx::lerpAngle(350, 10, 0.5f)), 0, 1e-4f);
}

TEST(Lerp, ClampsTheParameter) {
  EXPECT_EQ(mx::lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(mx::lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(mx::lerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  // Equal ends would divide by zero, so the answer is fixed at 0.
  EXPECT_EQ(mx::inverseLerp(3, 3, 7), 0);
  EXPECT_FLOAT_EQ(mx::smoothTowards(0.0f, 10.0f, 5.0f, 0.02f), 1.0f);
  EXPECT_FLOAT_EQ(mx::smoothTowards(0.0f, 10.0f, 100.0f, 0.02f), 10.0f);
}

}  // namespace
