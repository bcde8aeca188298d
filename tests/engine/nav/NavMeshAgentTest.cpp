/*
 * Drives single navigation agents over the baked level and checks what they report and where they
 * end up. Setting a destination plans the path at once; stepping the world then moves the agent,
 * which carries its transform along unless updatePosition is off. Most checks therefore either
 * read the path right after the call or step until the agent has come to rest. Distances follow
 * from the level: a wall from x = -6 to 6 at z = -5, and a link over the gap between the two
 * floors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"

namespace navtest {
namespace {

class NavMeshAgentTest : public NavFixture {
 protected:
  // The parameterized suites below derive from this class, so their cases start on a baked mesh
  // too.
  void SetUp() override { bakeLevel(); }
};

TEST_F(NavMeshAgentTest, PathIsReadyAsSoonAsTheDestinationIsSet) {
  auto& a = spawnAgent({-8, 0, -8});
  // The world isn't stepped before the checks, so they hold only if planning is done inside this
  // call. The way is straight along x, from -8 to 8, hence 16.
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  EXPECT_TRUE(a.hasPath());
  EXPECT_FALSE(a.pathPending());
  EXPECT_EQ(a.pathStatus(), eng::PathStatus::Complete);
  EXPECT_NEAR(a.remainingDistance(), 16.0f, 0.1f);
  EXPECT_EQ(a.destination(), Vec3(8, 0, -8));
}

TEST_F(NavMeshAgentTest, RemainingDistanceFollowsThePathAroundTheWall) {
  auto& a = spawnAgent({0, 0, -8});
  ASSERT_TRUE(a.setDestination({0, 0, -2}));
  // The straight line is only 6 m but crosses the wall. Going round its end at x = 6 takes at
  // least 2 * hypot(6, 3), about 13.4 m, so a straight-line distance would fail the next check.
  const float atStart = a.remainingDistance();
  EXPECT_NEAR(atStart, nav.findPath({0, 0, -8}, {0, 0, -2}).length(), 0.05f);
  world.step(25);
  const float travelled = glm::distance(a.transform().position(), Vec3(0, 0, -8));
  EXPECT_GT(travelled, 0.5f);
  EXPECT_LT(a.remainingDistance(), atStart - 0.5f);
  // Both conditions are needed: an agent that hasn't started also has no velocity, and one close
  // to the end may still be moving.
  ASSERT_TRUE(runUntil([&] { return a.remainingDistance() < 0.06f && glm::length(a.velocity()) == 0; }));
  EXPECT_LT(dist2D(a.transform().position(), {0, 0, -2}), 0.1f);
}

// A destination with the answers expected for it. The accepted flag is what setDestination
// returns, which is true for a partial path as well. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct DestinationCase {
  const char* name;
  Vec3 to;
  bool accepted;
  eng::PathStatus status;
  bool hasPath;
};

class NavAgentDestinationTest : public NavMeshAgentTest, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(NavAgentDestinationTest, StatusAndPathFollowReachability) {
  const DestinationCase& c = GetParam();
  auto& a = spawnAgent({0, 0, -8});
  EXPECT_EQ(a.setDestination(c.to), c.accepted);
  EXPECT_EQ(a.pathStatus(), c.status);
  EXPECT_EQ(a.hasPath(), c.hasPath);
  // Reports the point as requested, even when it was refused or can be reached only in part.
  EXPECT_EQ(a.destination(), c.to);
  if (c.status == eng::PathStatus::Invalid) {
    // Infinity and not zero, so that a check for a small remaining distance can't take a failed
    // request for an arrival.
    EXPECT_TRUE(std::isinf(a.remainingDistance()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Level, NavAgentDestinationTest,
    ::testing::Values(DestinationCase{"Reachable", {5, 0, -2}, true, eng::PathStatus::Complete, true},
                      DestinationCase{"ThroughTheLink", {5, 0, 8}, true, eng::PathStatus::Complete, true},
                      DestinationCase{"Island", {40, 0, 0}, true, eng::PathStatus::Partial, true},
                      DestinationCase{"OffTheMesh", {0, 0, 100}, false, eng::PathStatus::Invalid, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, PartialPathWalksToTheNearestReachablePoint) {
  auto& a = spawnAgent({5, 0, -8});
  ASSERT_TRUE(a.setDestination({40, 0, 0}));
  ASSERT_EQ(a.pathStatus(), eng::PathStatus::Partial);
  ASSERT_TRUE(runUntil([&] { return glm::length(a.velocity()) == 0 && a.remainingDistance() < 0.06f; }))
      << a.transform().position().x << " " << a.remainingDistance() << " " << glm::length(a.velocity());
  // The floor ends at x = 10, less the agent radius.
  EXPECT_NEAR(a.transform().position().x, 9.5f, 0.3f);
}

class NavStoppingDistanceTest : public NavMeshAgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavStoppingDistanceTest, StopsThatFarFromTheDestination) {
  const float stopping = GetParam();
  auto& a = spawnAgent({-8, 0, -8});
  a.stoppingDistance = stopping;
  ASSERT_TRUE(a.setDestination({6, 0, -8}));
  // The path is 14 m long and the agent starts at rest, so without the first condition the wait
  // would end before it had moved.
  ASSERT_TRUE(runUntil([&] { return a.remainingDistance() < 14 && glm::length(a.velocity()) == 0; }));
  const float left = dist2D(a.transform().position(), {6, 0, -8});
  EXPECT_NEAR(left, stopping, 0.1f);
  // The remaining distance still runs to the destination itself; stopping early isn't subtracted.
  // With 2.5 the agent rests with about 2.5 left, and it keeps its path.
  EXPECT_LE(a.remainingDistance(), stopping + 0.06f);
  EXPECT_TRUE(a.hasPath());
  // It stays there.
  world.step(50);
  EXPECT_NEAR(dist2D(a.transform().position(), {6, 0, -8}), left, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Level, NavStoppingDistanceTest, ::testing::Values(0.0f, 1.0f, 2.5f));

TEST_F(NavMeshAgentTest, StoppedAgentKeepsItsPathAndResumes) {
  auto& a = spawnAgent({-8, 0, -8});
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  // Time to reach full speed, which the braking check below takes as its starting point.
  world.step(30);
  a.stop();
  EXPECT_TRUE(a.isStopped());
  world.step(1);
  // It wants nothing at once and brakes at its acceleration rather than halting dead.
  EXPECT_EQ(a.desiredVelocity(), Vec3(0));
  // One step of 0.02 s takes off acceleration * 0.02 and no more.
  EXPECT_NEAR(glm::length(a.velocity()), a.speed - a.acceleration * 0.02f, 0.05f);
  ASSERT_TRUE(runUntil([&] { return glm::length(a.velocity()) == 0; }, 2));
  const Vec3 held = a.transform().position();
  world.step(30);
  // Exact equality: a stopped agent must not creep, not even by a rounding error.
  EXPECT_EQ(a.transform().position(), held);
  EXPECT_TRUE(a.hasPath());
  a.resume();
  ASSERT_TRUE(runUntil([&] { return a.remainingDistance() < 0.06f && glm::length(a.velocity()) == 0; }));
  EXPECT_LT(dist2D(a.transform().position(), {8, 0, -8}), 0.1f);
}

TEST_F(NavMeshAgentTest, VelocityAndDesiredVelocityPointAlongThePath) {
  auto& a = spawnAgent({-8, 0, -8});
  // High enough to leave the speed-up phase well within the 10 steps (0.2 s), so that the full
  // speed can be compared.
  a.acceleration = 100;
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  world.step(10);
  EXPECT_NEAR(glm::length(a.velocity()), a.speed, 0.05f);
  EXPECT_GT(a.velocity().x, 0.99f * a.speed);
  EXPECT_GT(a.desiredVelocity().x, 0.99f * a.speed);
}

TEST_F(NavMeshAgentTest, AccelerationLimitsTheSpeedUp) {
  auto& a = spawnAgent({-8, 0, -8});
  a.acceleration = 2;
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  world.step(25);  // 0.5 s
  // 2 m/s² for 0.5 s gives 1 m/s.
  EXPECT_NEAR(glm::length(a.velocity()), 1.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, UpdateRotationTurnsTowardsTheWalkingDirection) {
  auto& a = spawnAgent({-8, 0, -8});
  a.angularSpeed = 90;
  ASSERT_TRUE(a.setDestination({8, 0, -8}));  // +x: 90 degrees right of the initial forward (+z)
  world.step(25);  // 0.5 s at 90 deg/s
  const Vec3 f = a.transform().forward();
  // Yaw is 0 along +z and grows towards +x, hence x as the first argument. The factor turns
  // radians into degrees.
  const float yaw = std::atan2(f.x, f.z) * 57.29578f;
  EXPECT_NEAR(yaw, 45.0f, 2.5f);
  // Now 1.5 s in all, while a quarter turn takes 1 s. The agent must have finished turning and not
  // gone past +x.
  world.step(50);
  EXPECT_NEAR(a.transform().forward().x, 1.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, CornersRunFromTheAgentToTheEnd) {
  auto& a = spawnAgent({0, 0, -8});
  ASSERT_TRUE(a.setDestination({0, 0, -2}));
  const std::vector<Vec3> corners = a.pathCorners();
  // Start, end and at least one bend at the wall.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(dist2D(corners.front(), {0, 0, -8}), 0.01f);
  EXPECT_LT(dist2D(corners.back(), {0, 0, -2}), 0.01f);
  float sum = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  // The tight tolerance ties the two together: the remaining distance is the length of these very
  // corners.
  EXPECT_NEAR(sum, a.remainingDistance(), 1e-4f);
}

TEST_F(NavMeshAgentTest, BaseOffsetRaisesTheTransformAboveTheMesh) {
  auto& a = spawnAgent({-8, 1, -8});
  a.baseOffset = 1;
  ASSERT_TRUE(a.setDestination({-4, 0, -8}));
  world.step(20);
  // The mesh lies near y = 0, and both the transform and the next position are reported with the
  // offset added.
  EXPECT_NEAR(a.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(a.nextPosition().y, 1.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionTheAgentFollowsTheTransform) {
  auto& a = spawnAgent({-8, 0, -8});
  a.updatePosition = false;
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  world.step(20);
  // The transform is the caller's to move in this mode, so it must not change at all.
  EXPECT_EQ(a.transform().position(), Vec3(-8, 0, -8));
  // Its own step goes ahead of the transform...
  EXPECT_GT(a.nextPosition().x, -8.0f);
  EXPECT_GT(a.desiredVelocity().x, 0.0f);
  // ...and starts from wherever the character was moved.
  a.transform().setPosition({-2, 0, -8});
  world.step(1);
  EXPECT_NEAR(a.nextPosition().x, -2.0f, 0.2f);
  // Measured from the new place: from x = -2 to 8 is 10.
  EXPECT_NEAR(a.remainingDistance(), 10.0f, 0.2f);
}

TEST_F(NavMeshAgentTest, SetNextPositionSlidesAlongTheMeshAndStopsAtItsEdge) {
  auto& a = spawnAgent({0, 0, -8});
  a.updatePosition = false;
  world.step(1);
  a.setNextPosition({1, 0, -7});
  EXPECT_LT(dist2D(a.nextPosition(), {1, 0, -7}), 1e-3f);
  a.setNextPosition({1, 0, -2});  // through the wall: held on this side of it
  EXPECT_NEAR(a.nextPosition().x, 1.0f, 0.05f);
  // The wall's near face is at z = -5.2, and the agent's radius of 0.5 keeps its centre around
  // -5.7.
  EXPECT_LT(a.nextPosition().z, -5.5f);
  EXPECT_EQ(a.transform().position(), Vec3(0, 0, -8));
}

TEST_F(NavMeshAgentTest, MovingTheTransformFromOutsideMovesTheAgent) {
  auto& a = spawnAgent({-8, 0, -8});
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  world.step(5);
  // The destination isn't set again after this; the agent has to plan a new path to it by itself.
  a.transform().setPosition({5, 0, 6});  // across the gap: a teleport
  world.step(1);
  EXPECT_LT(dist2D(a.transform().position(), {5, 0, 6}), 0.2f);
  EXPECT_EQ(a.pathStatus(), eng::PathStatus::Complete);
  EXPECT_GT(a.pathCorners().size(), 2u);  // back through the link
}

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentAndPlansAgain) {
  auto& a = spawnAgent({-8, 0, -8});
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  // The point is half a metre above the mesh and is still accepted. The new path is there without
  // a step: from x = 7 to 8 leaves 1.
  ASSERT_TRUE(a.warp({7, 0.5f, -8}));
  EXPECT_NEAR(dist2D(a.transform().position(), {7, 0, -8}), 0.0f, 1e-3f);
  EXPECT_NEAR(a.remainingDistance(), 1.0f, 0.05f);
  EXPECT_FALSE(a.warp({0, 0, 100}));
}

TEST_F(NavMeshAgentTest, RebakeMakesThePathStaleUntilTheNextUpdate) {
  auto& a = spawnAgent({-8, 0, -8});
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  EXPECT_FALSE(a.isPathStale());
  // The geometry is the same, yet any new bake makes existing paths stale. The next step plans
  // again for the destination already set.
  ASSERT_TRUE(nav.bake(world.scene(), levelGeometry()));
  EXPECT_TRUE(a.isPathStale());
  world.step(1);
  EXPECT_FALSE(a.isPathStale());
  EXPECT_TRUE(a.hasPath());
  EXPECT_EQ(a.pathStatus(), eng::PathStatus::Complete);
}

TEST_F(NavMeshAgentTest, ResetPathDropsThePath) {
  auto& a = spawnAgent({-8, 0, -8});
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  a.resetPath();
  EXPECT_FALSE(a.hasPath());
  // Zero, unlike the infinity after a refused destination.
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  // Dropping the path doesn't halt the agent on the spot, so it gets up to 2 s to come to rest.
  ASSERT_TRUE(runUntil([&] { return glm::length(a.velocity()) == 0; }, 2));
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshHasNoPathUntilItIsPutOnIt) {
  auto& a = spawnAgent({0, 0, 50});
  EXPECT_FALSE(a.setDestination({0, 0, -8}));
  EXPECT_FALSE(a.isOnNavMesh());
  a.transform().setPosition({0, 0, -8});
  // Moving the transform is enough: the call finds the mesh at the new place without a step in
  // between.
  EXPECT_TRUE(a.setDestination({5, 0, -8}));
  EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
  auto& a = spawnAgent({-8, 0, -8});
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  world.step(10);
  const Vec3 p = a.transform().position();
  // The time scale is global, so it is set back at the end; otherwise later tests in the same
  // process would stay frozen.
  eng::time().setScale(0);
  world.step(20);
  EXPECT_EQ(a.transform().position(), p);
  eng::time().setScale(1);
}

}  // namespace
}  // namespace navtest
