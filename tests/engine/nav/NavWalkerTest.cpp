/*
 * Checks that the walker follows its target along the agent's path while moving the object itself.
 * The agent supplies the route and its speed sets the drive amount, but the distance covered comes
 * from the walker's own moveSpeed, from root motion or through a character capsule. SetUp places
 * the object at x = -6 and the target at x = 6, with a straight run between them.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/nav/NavWalker.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace navtest {
namespace {

class NavWalkerTest : public NavFixture {
 protected:
  void SetUp() override {
    bakeLevel();
    target = &world.scene().create("Target").transform();
    target->setPosition({6, 0, -8});
    auto& o = world.scene().create("Dog");
    o.transform().setPosition({-6, 0, -8});
    agent = &o.addComponent<eng::NavMeshAgent>();
    walker = &o.addComponent<eng::NavWalker>();
    walker->target = target;
  }

  eng::Transform* target = nullptr;
  eng::NavMeshAgent* agent = nullptr;
  eng::NavWalker* walker = nullptr;
};

class NavWalkerSpeedTest : public NavWalkerTest, public ::testing::WithParamInterface<float> {};

// Agent speeds as small as 0.01 pick a gait; the character still walks at its own pace.
TEST_P(NavWalkerSpeedTest, WalksToTheTargetAtItsOwnPace) {
  agent->speed = GetParam();
  walker->moveSpeed = 2;
  world.step(50);
  // At 2 m/s, fifty steps of 0.02 s cover 2 m, whatever the agent's speed is.
  const float walked = glm::distance(walker->transform().position(), Vec3(-6, 0, -8));
  EXPECT_NEAR(walked, 2.0f, 0.3f);
  // The drive amount is the agent's speed capped at 1: 0.3 gives 0.3 and 3.5 gives 1. The
  // tolerance grows with the speed, from about 0.01 to 0.185.
  EXPECT_NEAR(walker->driveAmount(), std::min(1.0f, GetParam()), 0.01f + 0.05f * GetParam());
  // The agent must not write the position as well, or both would move the object.
  EXPECT_FALSE(agent->updatePosition);
  ASSERT_TRUE(runUntil([&] { return dist2D(walker->transform().position(), target->position()) < 0.3f; }));
  EXPECT_GT(walker->transform().forward().x, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NavWalkerSpeedTest, ::testing::Values(0.01f, 0.3f, 3.5f));

TEST_F(NavWalkerTest, FollowsAMovingTarget) {
  world.step(10);
  target->setPosition({6, 0, 8});  // across the gap: the agent's path now runs through the link
  world.step(1);
  EXPECT_EQ(agent->destination(), Vec3(6, 0, 8));
  EXPECT_EQ(agent->pathStatus(), eng::PathStatus::Complete);
}

TEST_F(NavWalkerTest, RootMotionReplacesItsOwnPace) {
  world.step(5);
  const Vec3 before = walker->transform().position();
  // Moves the object within the call, before any step runs, and from then on stops the walker's
  // own pace.
  walker->applyRootMotion({0.1f, 0, 0});
  EXPECT_NEAR(walker->transform().position().x, before.x + 0.1f, 1e-5f);
  world.step(20);
  // Only the animation moves it now; the walker still steers.
  EXPECT_NEAR(walker->transform().position().x, before.x + 0.1f, 1e-5f);
  EXPECT_GT(walker->driveAmount(), 0.0f);
}

TEST_F(NavWalkerTest, ACharacterCapsuleDoesTheMoving) {
  world.engine().addSystem<eng::PhysicsWorld>();
  // The walker already exists at this point, so it has to find a capsule that was added after it.
  auto& capsule = walker->object().addComponent<eng::CharacterController>();
  capsule.setCenter({0, 1, 0});
  world.step(30);
  EXPECT_GT(capsule.velocity().x, 1.0f);
  EXPECT_GT(walker->transform().position().x, -5.5f);
}

TEST_F(NavWalkerTest, WithoutATargetItStands) {
  walker->target = nullptr;
  world.step(30);
  EXPECT_EQ(walker->transform().position(), Vec3(-6, 0, -8));
  EXPECT_EQ(walker->driveAmount(), 0.0f);
}

}  // namespace
}  // namespace navtest
