// Loudness over distance: full inside the minimum distance, silent from the maximum on.
#include <gtest/gtest.h>

#include "engine/audio/DistanceGain.h"

namespace {

// Compares distanceGain with a table and then checks that it never rises along a sweep. Between
// the distances the expected gain is min / d times (max - d) / (max - min): at 2 with limits 1 and
// 10, 0.5 * 8 / 9.
TEST(DistanceGain, FallsFromFullToSilentBetweenTheDistances) {
  // Includes degenerate limits: with equal distances the gain drops straight from 1 to 0, and the
  // minimum wins when the maximum is smaller.
  const struct {
    float distance, minDistance, maxDistance, gain;
  } cases[] = {
      {0, 1, 10, 1},     {0.5f, 1, 10, 1},  {1, 1, 10, 1},
      {2, 1, 10, 0.5f * 8 / 9},             {5, 1, 10, 0.2f * 5 / 9},
      {10, 1, 10, 0},    {50, 1, 10, 0},    {4, 5, 5, 1},
      {6, 5, 5, 0},      {3, 5, 2, 1},      {0, 0, 10, 1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(eng::distanceGain(c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6f)
        << "d=" << c.distance << " min=" << c.minDistance << " max=" << c.maxDistance;
}

TEST(DistanceGain, NeverRisesWithDistance) {
  float previous = 1;
  for (float d = 0; d < 30; d += 0.25f) {
    const float g = eng::distanceGain(d, 2, 25);
    EXPECT_LE(g, previous) << d;
    previous = g;
  }
}

}  // namespace
