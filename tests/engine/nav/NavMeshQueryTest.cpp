/*
 * Checks the queries of a baked navigation mesh: snapping a point to it, finding paths over it and
 * drawing random points on it. The fixture bakes the level before each test, so a test may bake
 * again without disturbing the next. Status and nearest-point checks run over tables of cases
 * through fixtures derived from the same base, and the end of a complete path is compared with
 * what a nearest query gives for its target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "NavFixture.h"
#include "engine/nav/NavMesh.h"

namespace navtest {
namespace {

class NavMeshQueryTest : public NavFixture {
 protected:
  void SetUp() override { bakeLevel(); }
};

TEST_F(NavMeshQueryTest, BakeMakesWalkablePolygonsAndTheLink) {
  EXPECT_TRUE(nav.mesh().valid());
  EXPECT_GT(nav.mesh().polygonCount(), 0);
  EXPECT_EQ(nav.mesh().linkCount(), 1);
  EXPECT_EQ(nav.lastError(), "");
}

// The empty bake runs after the good one from SetUp, so it also shows that a failed bake leaves no
// old mesh behind: later queries fail instead of answering from the earlier level.
TEST_F(NavMeshQueryTest, EmptyGeometryFailsWithAReason) {
  EXPECT_FALSE(nav.bake(eng::NavGeometry{}));
  EXPECT_FALSE(nav.mesh().valid());
  EXPECT_NE(nav.lastError(), "");
  Vec3 out;
  EXPECT_FALSE(nav.nearest({0, 0, 0}, 5, out));
  EXPECT_EQ(nav.findPath({0, 0, -8}, {0, 0, 8}).status, eng::PathStatus::Invalid);
}

struct PathCase {
  const char* name;
  Vec3 from, to;
  eng::PathStatus status;
};

class NavPathStatusTest : public NavMeshQueryTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavPathStatusTest, StatusMatchesReachability) {
  const PathCase& c = GetParam();
  const eng::NavPath p = nav.findPath(c.from, c.to);
  EXPECT_EQ(p.status, c.status);
  if (c.status == eng::PathStatus::Invalid) {
    EXPECT_TRUE(p.corners.empty());
    return;
  }
  // front() and back() are undefined on an empty vector, so the corner count must stop the test
  // before they are read.
  ASSERT_GE(p.corners.size(), 2u);
  EXPECT_LT(dist2D(p.corners.front(), c.from), 0.01f);
  if (c.status == eng::PathStatus::Complete) {
    // Compared with the snapped target, because a target inside the wall, such as (0, 1, -5), can
    // only be reached at the mesh beside it.
    Vec3 snapped;
    ASSERT_TRUE(nav.nearest(c.to, 2, snapped));
    EXPECT_LT(dist2D(p.corners.back(), snapped), 0.01f);
  } else {
    EXPECT_GT(dist2D(p.corners.back(), c.to), 5.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Level, NavPathStatusTest,
    ::testing::Values(PathCase{"SameFloorAroundTheWall", {0, 0, -8}, {0, 0, -2}, eng::PathStatus::Complete},
                      PathCase{"AcrossTheGapByTheLink", {0, 0, -8}, {0, 0, 8}, eng::PathStatus::Complete},
                      PathCase{"InsideTheWallSnapsBeside", {0, 0, -8}, {0, 1, -5}, eng::PathStatus::Complete},
                      PathCase{"IslandIsPartial", {0, 0, -8}, {40, 0, 0}, eng::PathStatus::Partial},
                      PathCase{"FarOffTheMeshIsInvalid", {0, 0, -8}, {0, 0, 100}, eng::PathStatus::Invalid},
                      PathCase{"StartOffTheMeshIsInvalid", {0, 30, -8}, {0, 0, -2}, eng::PathStatus::Invalid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshQueryTest, PathAroundTheWallIsLongerThanTheStraightLine) {
  const eng::NavPath p = nav.findPath({0, 0, -8}, {0, 0, -2});
  ASSERT_EQ(p.status, eng::PathStatus::Complete);
  // The wall spans x -6..6, so the path bends round one of its ends.
  EXPECT_GT(p.length(), 12.0f);
  EXPECT_GT(p.corners.size(), 2u);
}

struct NearestCase {
  const char* name;
  Vec3 p;
  float range;
  bool found;
};

class NavNearestTest : public NavMeshQueryTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NavNearestTest, FindsTheFloorOnlyWithinRange) {
  const NearestCase& c = GetParam();
  // Starts far from the floor, so a y near 0 proves that nearest wrote the result.
  Vec3 out{99};
  EXPECT_EQ(nav.nearest(c.p, c.range, out), c.found);
  if (c.found) {
    EXPECT_NEAR(out.y, 0.0f, 0.05f);
    EXPECT_LE(glm::distance(out, c.p), c.range);
  }
}

// At (0, 0, 0) a range of 1 finds the mesh and 0.3 does not, so the mesh stops more than 0.3 short
// of that point.
INSTANTIATE_TEST_SUITE_P(Level, NavNearestTest,
                         ::testing::Values(NearestCase{"JustAboveTheFloor", {3, 0.5f, -8}, 1, true},
                                           NearestCase{"TooHighForTheRange", {3, 3, -8}, 1, false},
                                           NearestCase{"PastTheEdgeWithinRange", {0, 0, 0}, 1, true},
                                           NearestCase{"PastTheEdgeOutOfRange", {0, 0, 0}, 0.3f, false},
                                           NearestCase{"NegativeRange", {3, 0, -8}, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshQueryTest, RandomPointsStayInsideTheCircle) {
  // The floor polygons are metres wide; a small circle sees them stick out on every side.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 0.999f);
  const std::function<float()> rand01 = [&] { return u(rng); };
  for (float radius : {0.2f, 1.0f, 4.0f}) {
    for (int i = 0; i < 200; ++i) {
      Vec3 out;
      ASSERT_TRUE(nav.mesh().randomPointAround({3, 0, -8}, radius, out, rand01)) << radius;
      EXPECT_LE(dist2D(out, {3, 0, -8}), radius + 1e-4f) << radius;
      Vec3 onMesh;
      EXPECT_TRUE(nav.nearest(out, 0.05f, onMesh));
    }
  }
}

// Each system draws once after its own bake and the two first draws must match exactly; a draw
// added to one side would put them out of step.
TEST_F(NavMeshQueryTest, RandomPointsAreSeededAndRepeatable) {
  Vec3 a, b;
  ASSERT_TRUE(nav.randomPointAround({3, 0, -8}, 3, a));
  eng::NavSystem& other = world.engine().addSystem<eng::NavSystem>();
  ASSERT_TRUE(other.bake(levelGeometry()));
  ASSERT_TRUE(other.randomPointAround({3, 0, -8}, 3, b));
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace navtest
