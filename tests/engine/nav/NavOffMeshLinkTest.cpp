/*
 * Checks how an agent deals with an off-mesh link across the gap in the level. The agent walks to
 * the near end of the link, leaves the crowd and stands there until game code moves it and calls
 * completeOffMeshLink, which puts it back in the crowd to finish its path. Further tests cover
 * travel from the other side, a one-way link, and agents destroyed while on the link or still in
 * the crowd.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"

namespace navtest {
namespace {

class NavOffMeshLinkTest : public NavFixture {
 protected:
  void SetUp() override { bakeLevel(); }
};

TEST_F(NavOffMeshLinkTest, AgentWaitsAtTheLinkStartUntilTheCrossingIsCompleted) {
  auto& a = spawnAgent({0, 0, -3});
  ASSERT_TRUE(a.setDestination({0, 0, 8}));
  ASSERT_TRUE(runUntil([&] { return a.isOnOffMeshLink(); }, 5));
  EXPECT_EQ(nav.crowd()->liveCount(), 0);  // out of the crowd while on the link
  const Vec3 waiting = a.transform().position();
  EXPECT_LT(dist2D(waiting, kLinkStart), 0.5f);

  // It never crosses by itself.
  world.step(100);
  EXPECT_TRUE(a.isOnOffMeshLink());
  EXPECT_EQ(a.transform().position(), waiting);
  EXPECT_EQ(a.velocity(), Vec3(0));
  EXPECT_EQ(a.desiredVelocity(), Vec3(0));
  EXPECT_TRUE(a.hasPath());

  const eng::OffMeshLinkData data = a.currentOffMeshLinkData();
  ASSERT_TRUE(data.valid);
  EXPECT_LT(dist2D(data.startPos, kLinkStart), 0.05f);
  EXPECT_LT(dist2D(data.endPos, kLinkEnd), 0.05f);
  EXPECT_EQ(data.linkObject.get(), linkObject);
  EXPECT_EQ(data.link.get(), linkObject->getComponent<eng::NavLink>());
  // Measured in two legs, from the waiting point to the link's end and from there to the
  // destination, so the crossing still counts as distance to go.
  EXPECT_NEAR(a.remainingDistance(), glm::distance(waiting, kLinkEnd) + glm::distance(kLinkEnd, Vec3(0, 0, 8)),
              0.1f);

  // Game code moves the character across, then completes the link.
  a.transform().setPosition(data.endPos);
  a.completeOffMeshLink();
  EXPECT_FALSE(a.isOnOffMeshLink());
  EXPECT_FALSE(a.currentOffMeshLinkData().valid);
  EXPECT_EQ(nav.crowd()->liveCount(), 1);
  EXPECT_LT(dist2D(a.transform().position(), kLinkEnd), 0.05f);
  // The distance alone could be met while still moving, so the run also waits for the velocity to
  // reach exactly zero.
  ASSERT_TRUE(runUntil([&] { return a.remainingDistance() < 0.06f && glm::length(a.velocity()) == 0; }));
  EXPECT_LT(dist2D(a.transform().position(), {0, 0, 8}), 0.1f);
}

// Travel from z = 6 to z = -3 enters at kLinkEnd, so the reported start and end are swapped
// against the link's own.
TEST_F(NavOffMeshLinkTest, LinkDataFollowsTheDirectionOfTravel) {
  auto& a = spawnAgent({0, 0, 6});
  ASSERT_TRUE(a.setDestination({0, 0, -3}));
  ASSERT_TRUE(runUntil([&] { return a.isOnOffMeshLink(); }, 5));
  const eng::OffMeshLinkData data = a.currentOffMeshLinkData();
  EXPECT_LT(dist2D(data.startPos, kLinkEnd), 0.05f);
  EXPECT_LT(dist2D(data.endPos, kLinkStart), 0.05f);
  // The link object keeps its own ends, so game code can tell which end was entered.
  const auto* link = data.link.get();
  ASSERT_NE(link, nullptr);
  EXPECT_LT(glm::distance(a.transform().position(), link->endPosition()),
            glm::distance(a.transform().position(), link->startPosition()));
}

TEST_F(NavOffMeshLinkTest, OneWayLinkIsNotUsedBackwards) {
  // The link from SetUp is removed at once, not at the next step, so the second bake cannot pick
  // it up and let the agent cross backwards.
  world.scene().destroyImmediate(*linkObject);
  bakeLevel(false);
  auto& a = spawnAgent({0, 0, 6});
  a.setDestination({0, 0, -3});
  EXPECT_EQ(a.pathStatus(), eng::PathStatus::Partial);
  auto& b = spawnAgent({0, 0, -3}, "Forward");
  b.setDestination({0, 0, 6});
  EXPECT_EQ(b.pathStatus(), eng::PathStatus::Complete);
}

TEST_F(NavOffMeshLinkTest, CompletingWithoutALinkDoesNothing) {
  auto& a = spawnAgent({-8, 0, -8});
  ASSERT_TRUE(a.setDestination({-4, 0, -8}));
  world.step(5);
  // No step runs between reading the position and comparing it, so a change could come only from
  // the call.
  const Vec3 p = a.transform().position();
  a.completeOffMeshLink();
  EXPECT_EQ(a.transform().position(), p);
  EXPECT_FALSE(a.isOnOffMeshLink());
}

TEST_F(NavOffMeshLinkTest, RemovingTheAgentWhileOnALinkLeavesTheCrowdClean) {
  auto& a = spawnAgent({0, 0, -3});
  auto& other = spawnAgent({-6, 0, -8}, "Other");
  ASSERT_TRUE(a.setDestination({0, 0, 8}));
  ASSERT_TRUE(other.setDestination({6, 0, -8}));
  ASSERT_TRUE(runUntil([&] { return a.isOnOffMeshLink(); }, 5));
  // Only the other agent is in the crowd, since the one on the link has given up its place.
  EXPECT_EQ(nav.crowd()->liveCount(), 1);
  world.scene().destroy(a);
  world.step(1);
  EXPECT_EQ(nav.agentCount(), 1);
  // The count must not drop again: freeing a second place here would take out the agent that is
  // still walking.
  EXPECT_EQ(nav.crowd()->liveCount(), 1);
  ASSERT_TRUE(runUntil([&] { return other.remainingDistance() < 0.06f; }));
}

// Counterpart of the test above for an agent still in the crowd: here the removal has to lower the
// live count, while the crowd keeps its capacity.
TEST_F(NavOffMeshLinkTest, RemovingTheAgentInTheCrowdFreesItsPlace) {
  auto& a = spawnAgent({-8, 0, -8});
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  world.step(2);
  EXPECT_EQ(nav.crowd()->liveCount(), 1);
  world.scene().destroy(a);
  world.step(1);
  EXPECT_EQ(nav.agentCount(), 0);
  EXPECT_EQ(nav.crowd()->liveCount(), 0);
  EXPECT_GT(nav.crowd()->capacity(), 0);
}

}  // namespace
}  // namespace navtest
