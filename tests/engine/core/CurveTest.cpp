// Keyed curves: Hermite segments, default tangents, holding outside the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Curve.h"

namespace {

using eng::Curve;

// Central difference, well inside a segment.
float slopeAt(const Curve& c, float t, float h = 1e-3f) { return (c.evaluate(t + h) - c.evaluate(t - h)) / (2 * h); }

// Builds curves through the factories, from key lists and with addKey, and evaluates them at,
// between and beyond their keys. Slopes are measured with slopeAt; at a key's own time its two
// samples lie on either side, so it averages both segments. Keys listed without tangents are flat,
// while addKey derives tangents from the neighbours.
TEST(Curve, EmptyReadsZeroAndOneKeyHoldsEverywhere) {
  Curve empty;
  EXPECT_EQ(empty.evaluate(0.5f), 0);
  EXPECT_EQ(empty.lastKeyTime(), 0);
  const Curve c = Curve::constant(2.5f);
  for (float t : {-10.0f, 0.0f, 3.0f}) EXPECT_EQ(c.evaluate(t), 2.5f);
}

TEST(Curve, HoldsTheEndValuesOutsideTheKeys) {
  const Curve c = Curve::linear(1, 10, 3, 20);
  EXPECT_EQ(c.evaluate(-5), 10);
  EXPECT_EQ(c.evaluate(1), 10);
  EXPECT_EQ(c.evaluate(3), 20);
  EXPECT_EQ(c.evaluate(100), 20);
  // NaN compares false with every number, so it needs a defined answer: the first key's value.
  EXPECT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 10);
  EXPECT_EQ(c.lastKeyTime(), 3);
}

struct Sample {
  float t, linear;
};

class LinearCurve : public ::testing::TestWithParam<Sample> {};

TEST_P(LinearCurve, IsAStraightLine) {
  const Curve c = Curve::linear(0, -1, 2, 3);
  EXPECT_NEAR(c.evaluate(GetParam().t), GetParam().linear, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, LinearCurve,
                         ::testing::Values(Sample{0, -1}, Sample{0.5f, 0}, Sample{1, 1}, Sample{1.5f, 2},
                                           Sample{2, 3}));

TEST(Curve, EaseInOutIsFlatAtBothEndsAndSymmetric) {
  const Curve c = Curve::easeInOut(0, 0, 1, 1);
  EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(c.evaluate(0.25f) + c.evaluate(0.75f), 1.0f, 1e-6f);
  // Not exactly zero this close to the key: a cubic ease 3t² - 2t³ has slope 0.0594 at 0.01, hence
  // the wide tolerance.
  EXPECT_NEAR(slopeAt(c, 0.01f), 0.0f, 0.1f);
  EXPECT_NEAR(slopeAt(c, 0.99f), 0.0f, 0.1f);
  EXPECT_LT(c.evaluate(0.1f), 0.1f);  // slower than the straight line at first
}

TEST(Curve, ExplicitTangentsSetTheSlopeAtEachKey) {
  // Key fields are time, value, incoming tangent, outgoing tangent. Only the first key's 2 and the
  // second key's incoming -1 shape this segment.
  const Curve c({{0, 0, 0, 2}, {1, 1, -1, -1}});
  // The smaller h keeps both samples inside the segment, since the point is only 0.001 from the
  // key.
  EXPECT_NEAR(slopeAt(c, 1e-3f, 1e-4f), 2.0f, 0.01f);
  EXPECT_NEAR(slopeAt(c, 1 - 1e-3f, 1e-4f), -1.0f, 0.01f);
  EXPECT_EQ(c.evaluate(0), 0);
  EXPECT_EQ(c.evaluate(1), 1);
}

TEST(Curve, KeysBuiltWithoutTangentsAreFlatAtEveryKey) {
  const Curve c({{0, 0}, {1, 1}, {2, 3}});
  EXPECT_NEAR(slopeAt(c, 1.0f), 0.0f, 0.01f);
  EXPECT_NEAR(c.evaluate(1), 1.0f, 1e-6f);
}

TEST(Curve, AddedKeysGetSmoothTangentsAndFlatEnds) {
  Curve c;
  c.addKey(0, 0);
  c.addKey(1, 1);
  c.addKey(2, 4);
  c.addKey(3, 4);
  // An inner key takes the slope of the chord between its neighbours.
  EXPECT_NEAR(slopeAt(c, 1.0f), (4.0f - 0.0f) / 2.0f, 0.01f);
  EXPECT_NEAR(slopeAt(c, 2.0f), (4.0f - 1.0f) / 2.0f, 0.01f);
  // A tolerance of zero makes this an exact comparison.
  EXPECT_NEAR(c.keys().front().outTangent, 0.0f, 0.0f);
  EXPECT_NEAR(c.keys().back().inTangent, 0.0f, 0.0f);
  for (const auto& k : c.keys()) EXPECT_EQ(c.evaluate(k.time), k.value);
}

TEST(Curve, KeyOrderDoesNotMatter) {
  Curve inOrder, shuffled;
  for (float t : {0.0f, 1.0f, 2.0f, 3.0f}) inOrder.addKey(t, t * t);
  // Each insertion changes the neighbours of existing keys, so tangents must end up the same
  // whatever order the keys came in.
  for (float t : {2.0f, 0.0f, 3.0f, 1.0f}) shuffled.addKey(t, t * t);
  for (float t = -0.5f; t < 3.5f; t += 0.1f) EXPECT_EQ(inOrder.evaluate(t), shuffled.evaluate(t)) << t;
}

TEST(Curve, AnExplicitKeyKeepsItsTangentsAmongSmoothOnes) {
  Curve c;
  c.addKey(0, 0);
  // The neighbours are both 0, so a smoothed tangent here would be 0. Reading 5 shows that adding
  // the key at 2 did not recompute it.
  c.addKey(Curve::Key{1, 1, 5, 5});
  c.addKey(2, 0);
  EXPECT_EQ(c.keys()[1].inTangent, 5);
  EXPECT_NEAR(slopeAt(c, 1.0f, 1e-4f), 5.0f, 0.05f);
}

TEST(Curve, InfiniteTangentHoldsUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent makes a step: the value stays 1 up to the next key and jumps to 5 exactly
  // there. Fed into the Hermite formula, infinity would give an infinite or NaN result.
  const Curve c({{0, 1, 0, inf}, {1, 5, inf, 0}});
  EXPECT_EQ(c.evaluate(0.5f), 1);
  EXPECT_EQ(c.evaluate(0.999f), 1);
  EXPECT_EQ(c.evaluate(1), 5);
}

}  // namespace
