/*
 * Runs many navigation agents in one crowd on the baked level and checks that they avoid each
 * other, arrive, and are counted correctly as they come and go. Tests spawn agents, give them
 * destinations and step the world, then measure distances in the ground plane. The frame rate test
 * builds a separate world for each rate, so that its runs share no agents.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavFixture.h"

namespace navtest {
namespace {

class NavCrowdTest : public NavFixture {
 protected:
  void SetUp() override { bakeLevel(); }

  // Fills rows of eight along x, then moves on in z. With spacing 1.2, agent 10 is in column 2 of
  // row 1, at origin + (2.4, 0, 1.2).
  std::vector<eng::NavMeshAgent*> spawnGrid(int count, Vec3 origin, float spacing) {
    std::vector<eng::NavMeshAgent*> out;
    for (int i = 0; i < count; ++i) {
      const Vec3 p = origin + Vec3{(i % 8) * spacing, 0, (i / 8) * spacing};
      out.push_back(&spawnAgent(p));
    }
    return out;
  }

  // Compares each pair once, so the cost grows with the square of the count: 276 pairs for 24
  // agents. With fewer than two agents the result stays at 1e9.
  static float closestPair(const std::vector<eng::NavMeshAgent*>& agents) {
    float best = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i)
      for (std::size_t j = i + 1; j < agents.size(); ++j)
        best = std::min(best, dist2D(agents[i]->transform().position(), agents[j]->transform().position()));
    return best;
  }
};

TEST_F(NavCrowdTest, AgentsSentToOnePointDoNotPileUp) {
  auto agents = spawnGrid(24, {-9, 0, -9.5f}, 1.2f);
  for (auto* a : agents) ASSERT_TRUE(a->setDestination({6, 0, -2}));
  world.run(12);
  // Bodies of radius 0.5 may squeeze a little against each other, never through.
  EXPECT_GT(closestPair(agents), 0.8f);
  int near = 0;
  // Adds 1 for each agent within 4 m. They can't all stand on the one point, so the test asks for
  // more than half of the 24 to get close.
  for (auto* a : agents) near += dist2D(a->transform().position(), {6, 0, -2}) < 4.0f;
  EXPECT_GT(near, 12);
}

TEST_F(NavCrowdTest, AgentsWalkingThroughEachOtherGiveWay) {
  auto& a = spawnAgent({-8, 0, -8});
  auto& b = spawnAgent({8, 0, -8}, "B");
  ASSERT_TRUE(a.setDestination({8, 0, -8}));
  ASSERT_TRUE(b.setDestination({-8, 0, -8}));
  float closest = 1e9f;
  // Steps one frame at a time to sample the gap throughout. Checking only the end would miss
  // bodies that passed through each other on the way.
  for (int i = 0; i < 400; ++i) {
    world.step(1);
    closest = std::min(closest, dist2D(a.transform().position(), b.transform().position()));
  }
  EXPECT_GT(closest, 0.8f);
  EXPECT_LT(dist2D(a.transform().position(), {8, 0, -8}), 0.5f);
  EXPECT_LT(dist2D(b.transform().position(), {-8, 0, -8}), 0.5f);
}

// Agents that steer around each other end where they end whatever the frame rate: the crowd moves
// by whole physics steps, not by frames.
TEST(NavCrowdFrameRate, CrossingAgentsEndAtTheSamePlacesAtAnyFrameRate) {
  const double fps[] = {10, 20, 30, 60, 144};
  std::vector<std::vector<Vec3>> ends;
  for (double f : fps) {
    // A fixture used as a plain object, giving each rate its own world. TestBody is pure virtual
    // in the test base class and needs a body, and the using line makes the protected members
    // reachable from here.
    struct Run : NavFixture {
      void TestBody() override {}
      using NavFixture::bakeLevel, NavFixture::spawnAgent, NavFixture::world;
    } run;
    run.bakeLevel();
    std::vector<eng::NavMeshAgent*> agents{&run.spawnAgent({-6, 0, -2}), &run.spawnAgent({6, 0, -2.3f}),
                                           &run.spawnAgent({0, 0, -0.8f}), &run.spawnAgent({1, 0, -4})};
    ASSERT_TRUE(agents[0]->setDestination({6, 0, -2}));
    ASSERT_TRUE(agents[1]->setDestination({-6, 0, -2}));
    ASSERT_TRUE(agents[2]->setDestination({0, 0, -4}));
    ASSERT_TRUE(agents[3]->setDestination({0, 0, -0.8f}));
    // Frames times length is the same for each rate: 30 frames of 0.1 s at 10 fps, 432 of 1/144 s
    // at 144 fps.
    run.world.step(static_cast<int>(f * 3), 1.0 / f);  // 3 s of game time
    std::vector<Vec3> at;
    for (auto* a : agents) at.push_back(a->transform().position());
    ends.push_back(at);
  }
  // Index 3 is the 60 fps run, the reference for the others. Reordering the rates would change the
  // reference.
  for (std::size_t i = 0; i < ends.size(); ++i)
    for (std::size_t k = 0; k < ends[i].size(); ++k)
      EXPECT_LT(glm::distance(ends[i][k], ends[3][k]), 0.01f) << fps[i] << " fps, agent " << k;
}

TEST_F(NavCrowdTest, LiveCountIsTheNumberOfAgentsNotTheCapacity) {
  auto agents = spawnGrid(80, {-9, 0, -9.5f}, 1.1f);
  world.step(1);
  ASSERT_NE(nav.crowd(), nullptr);
  EXPECT_EQ(nav.crowd()->liveCount(), 80);
  EXPECT_GE(nav.crowd()->capacity(), 80);
  // Removes the first 30 of 80, so 50 must remain once the world has stepped. The last agent, used
  // below, is among the survivors.
  for (int i = 0; i < 30; ++i) world.scene().destroy(*agents[static_cast<std::size_t>(i)]);
  world.step(1);
  EXPECT_EQ(nav.crowd()->liveCount(), 50);
  EXPECT_EQ(nav.agentCount(), 50);
  // The survivors still walk after the crowd grew past its first capacity.
  auto* last = agents.back();
  ASSERT_TRUE(last->setDestination({8, 0, -2}));
  ASSERT_TRUE(runUntil([&] { return last->remainingDistance() < 0.5f; }));
}

TEST_F(NavCrowdTest, DisabledAgentLeavesTheCrowdAndComesBack) {
  auto& a = spawnAgent({-8, 0, -8});
  world.step(1);
  EXPECT_EQ(nav.crowd()->liveCount(), 1);
  a.setEnabled(false);
  // Read without a step in between: disabling takes the agent out at once, and while it is out a
  // destination is refused.
  EXPECT_EQ(nav.crowd()->liveCount(), 0);
  EXPECT_FALSE(a.setDestination({0, 0, -8}));
  a.setEnabled(true);
  EXPECT_TRUE(a.setDestination({-4, 0, -8}));
  EXPECT_EQ(nav.crowd()->liveCount(), 1);
}

}  // namespace
}  // namespace navtest
