// The random source's range rules, seeding and geometric draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

// Draws many values from seeded generators and checks the limits, the coverage and the evenness of
// the results. Fixed seeds make each run draw the same sequence, so a failure repeats. Integer
// ranges include the first argument and exclude the second in either order, while float ranges may
// return both ends. Later tests cover seeding, points in and on unit shapes, and the 0 to 1 draw.
struct IntCase {
  int a, b;
  std::set<int> values;  // exactly the values that may come out
};

class IntegerRange : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerRange, DrawsExactlyTheStatedSet) {
  const IntCase& c = GetParam();
  eng::Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 4000; ++i) {
    const int v = r.range(c.a, c.b);
    ASSERT_TRUE(c.values.count(v)) << "range(" << c.a << ", " << c.b << ") gave " << v;
    seen.insert(v);
  }
  // Every draw was already checked to be allowed; this adds that no allowed value is missing. With
  // at most ten values and 4000 draws, a gap means a wrong range rather than bad luck.
  EXPECT_EQ(seen, c.values);
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerRange,
                         ::testing::Values(IntCase{0, 3, {0, 1, 2}},              // a < b: [a, b)
                                           IntCase{3, 0, {1, 2, 3}},              // a > b: (b, a]
                                           IntCase{5, 5, {5}},                    // empty range: a
                                           IntCase{-2, 1, {-2, -1, 0}},
                                           IntCase{0, 1, {0}},
                                           IntCase{1, 0, {1}},
                                           IntCase{15, 5, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                                           IntCase{10, 3, {4, 5, 6, 7, 8, 9, 10}}));

TEST(IntegerRange, FullSpanDoesNotOverflow) {
  eng::Random r(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The distance between these ends is 2^32 - 1, which does not fit in an int, so the span must
    // be computed in an unsigned or wider type.
    const int v = r.range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
    // With the ends swapped the excluded one is INT_MIN.
    EXPECT_GT(r.range(INT_MAX, INT_MIN), INT_MIN);
  }
  EXPECT_TRUE(negative && positive);
}

TEST(IntegerRange, BucketsAreEven) {
  eng::Random r(9);
  std::vector<int> counts(7, 0);
  const int draws = 70000;
  for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(r.range(0, 7))];
  // Expects 10000 per bucket, give or take 500. Chance alone spreads the counts by about 93, so
  // this catches bias without being touchy.
  for (int n : counts) EXPECT_NEAR(n, draws / 7, draws / 7 / 20);  // within 5 %
}

struct FloatCase {
  float a, b;
};

class FloatRange : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatRange, StaysInsideBothEndsInEitherOrder) {
  const FloatCase& c = GetParam();
  const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
  eng::Random r(7);
  // Each extreme starts at the opposite end so that the first draw replaces it.
  float least = hi, most = lo;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.range(c.a, c.b);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    least = std::min(least, v);
    most = std::max(most, v);
  }
  // The whole span is covered, not a part of it.
  EXPECT_LT(least - lo, (hi - lo) * 0.001f + 1e-6f);
  // The added 1e-6 is needed for equal ends: the span is then 0 and a strict comparison of 0 with
  // 0 would fail.
  EXPECT_LT(hi - most, (hi - lo) * 0.001f + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, FloatRange,
                         ::testing::Values(FloatCase{1, 1.2f}, FloatCase{1.2f, 0.2f}, FloatCase{-3, 3},
                                           FloatCase{2, 2}, FloatCase{0, 1}));

TEST(FloatRange, EqualEndsGiveThatValue) {
  eng::Random r(1);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Seeding, SameSeedSameSequenceAndReseedRestarts) {
  eng::Random a(123), b(123), c(124);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(a.range(0, 1000));
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(b.range(0, 1000), first[static_cast<std::size_t>(i)]);
    // Different seeds may agree on single draws, so one difference in fifty is enough.
    differs |= c.range(0, 1000) != first[static_cast<std::size_t>(i)];
  }
  EXPECT_TRUE(differs);
  a.seed(123);
  EXPECT_EQ(a.range(0, 1000), first[0]);
  EXPECT_EQ(a.seedValue(), 123u);
}

TEST(Seeding, DefaultSourcesFollowTheEngineSeed) {
  eng::rng().seed(77);
  eng::Random a;
  // Puts the engine source back to the state a was created from; a default Random takes its seed
  // from there.
  eng::rng().seed(77);
  eng::Random b;
  EXPECT_EQ(a.next(), b.next());
  eng::rng().seed(78);
  eng::Random c;
  EXPECT_NE(c.seedValue(), b.seedValue());
}

TEST(Geometry, PointsInsideAndOnTheUnitShapes) {
  eng::Random r(5);
  eng::Vec3 sum{0};
  int octants = 0;
  for (int i = 0; i < 5000; ++i) {
    const eng::Vec3 p = r.insideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.0f);
    sum += p;
    // Packs the three signs into a number from 0 to 7 and sets that bit. A point with x and z
    // positive and y negative gives 1 + 4 = 5, so bit 5; 0xFF means all eight octants were hit.
    octants |= 1 << ((p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2);
    const eng::Vec2 q = r.insideUnitCircle();
    ASSERT_LE(glm::dot(q, q), 1.0f);
    ASSERT_NEAR(glm::length(r.onUnitSphere()), 1.0f, 1e-5f);
  }
  EXPECT_EQ(octants, 0xFF);
  // Points spread evenly average out near the centre, so a lopsided draw shows up here.
  EXPECT_LT(glm::length(sum / 5000.0f), 0.05f);
}

TEST(Value, CoversZeroToOne) {
  eng::Random r(11);
  float least = 1, most = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    least = std::min(least, v);
    most = std::max(most, v);
  }
  // With 200000 draws the smallest is typically near 5e-6, well below this limit.
  EXPECT_LT(least, 1e-4f);
  EXPECT_GT(most, 1 - 1e-4f);
}

}  // namespace
