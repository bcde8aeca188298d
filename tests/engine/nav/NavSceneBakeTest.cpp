/*
 * Checks baking the mesh from scene objects instead of ready-made geometry. Box colliders feed the
 * bake when a NavStatic mark on their object or on a parent covers them, and links come from
 * NavLink components. The level tests build their objects first and then bake, either through the
 * scene-loaded notice or by a direct call. A parameterised test varies the marks and the trigger
 * flag, and another hands oversized and infinite boxes straight to the bake to check its error
 * messages.
 */
#include <gtest/gtest.h>

#include <limits>

#include "NavFixture.h"
#include "engine/nav/NavStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace navtest {
namespace {

// The same level as NavFixture's, made of box colliders marked for the bake.
class NavSceneBakeTest : public NavFixture {
 protected:
  // Puts the physics system in place before a test makes its first collider.
  NavSceneBakeTest() { world.engine().addSystem<eng::PhysicsWorld>(); }

  eng::SceneObject& box(Vec3 center, Vec3 size, eng::Transform* parent = nullptr) {
    auto& o = world.scene().create("Box", parent);
    o.transform().setPosition(center);
    o.addComponent<eng::BoxCollider>().setSize(size);
    return o;
  }

  // The floors span z -10 to 0 and 2 to 10, which leaves a two metre gap for the link to bridge.
  // One mark on the parent covers both floors; the wall carries its own, which takes precedence
  // and makes it an obstacle.
  void buildLevel() {
    auto& level = world.scene().create("Level");
    level.addComponent<eng::NavStatic>();
    box({0, -0.5f, -5}, {20, 1, 10}, &level.transform());
    box({0, -0.5f, 6}, {20, 1, 8}, &level.transform());
    wall = &box({0, 1, -5}, {12, 2, 0.4f}, &level.transform());
    wall->addComponent<eng::NavStatic>().walkable = false;
    linkObject = &world.scene().create("Link");
    auto& link = linkObject->addComponent<eng::NavLink>();
    auto& a = world.scene().create("LinkStart", &linkObject->transform());
    auto& b = world.scene().create("LinkEnd", &linkObject->transform());
    a.transform().setPosition(kLinkStart);
    b.transform().setPosition(kLinkEnd);
    link.start = &a.transform();
    link.end = &b.transform();
  }

  eng::SceneObject* wall = nullptr;
};

TEST_F(NavSceneBakeTest, SceneLoadBakesFromMarkedCollidersAndLinks) {
  buildLevel();
  // No bake call follows: the notice alone must produce the mesh.
  world.engine().notifySceneLoaded();
  ASSERT_TRUE(nav.mesh().valid()) << nav.lastError();
  EXPECT_EQ(nav.mesh().linkCount(), 1);
  EXPECT_EQ(nav.findPath({0, 0, -8}, {0, 0, 8}).status, eng::PathStatus::Complete);
  // The non-walkable wall carves the floor: the path goes round it.
  EXPECT_GT(nav.findPath({0, 0, -8}, {0, 0, -2}).length(), 12.0f);
}

TEST_F(NavSceneBakeTest, GeometryTooLargeForTheGridFailsItsBakeWithAMessage) {
  // The boxes are small, but the area they span is not: 5000 squared is 2.5e7, 1e9 squared is past
  // a 32-bit integer, and 3e38 squared is past the range of a float.
  for (float far : {5000.0f, 1e9f, 3e38f}) {
    SCOPED_TRACE(far);
    eng::NavGeometry g;
    g.addBox({0, -0.5f, 0}, {20, 1, 20});
    g.addBox({far, -0.5f, far}, {2, 1, 2});
    EXPECT_FALSE(nav.bake(g));
    EXPECT_NE(nav.lastError().find("too large to bake"), std::string::npos) << nav.lastError();
  }
  // An infinite coordinate is told apart from a merely huge one by its own message.
  eng::NavGeometry inf;
  inf.addBox({std::numeric_limits<float>::infinity(), 0, 0}, {2, 1, 2});
  EXPECT_FALSE(nav.bake(inf));
  EXPECT_NE(nav.lastError().find("not finite"), std::string::npos) << nav.lastError();
}

TEST_F(NavSceneBakeTest, TheLinkReportsItsObject) {
  buildLevel();
  ASSERT_TRUE(nav.bake(world.scene()));
  auto& agent = spawnAgent({0, 0, -3});
  ASSERT_TRUE(agent.setDestination({0, 0, 8}));
  ASSERT_TRUE(runUntil([&] { return agent.isOnOffMeshLink(); }, 5));
  EXPECT_EQ(agent.currentOffMeshLinkData().linkObject.get(), linkObject);
}

struct MarkCase {
  const char* name;
  bool marked;
  bool wallWalkable;
  bool trigger;
  bool expectMesh;
  bool expectDetour;
};

class NavSceneMarkTest : public NavSceneBakeTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(NavSceneMarkTest, OnlyMarkedSolidCollidersCount) {
  const MarkCase& c = GetParam();
  auto& floor = box({0, -0.5f, 0}, {20, 1, 20});
  if (c.marked) floor.addComponent<eng::NavStatic>();
  floor.getComponent<eng::BoxCollider>()->setTrigger(c.trigger);
  // A low step across the floor: climbable unless it is marked as an obstruction.
  auto& crate = box({0, 0.15f, 0}, {12, 0.3f, 1}, &floor.transform());
  if (!c.wallWalkable) crate.addComponent<eng::NavStatic>().walkable = false;
  EXPECT_EQ(nav.bake(world.scene()), c.expectMesh);
  if (!c.expectMesh) return;
  // The crate spans x -6 to 6 midway between the two points, so going round it takes about 13.4;
  // the limits of 10 and 7 keep the two outcomes well apart.
  const float straight = 6;
  const float length = nav.findPath({0, 0, -3}, {0, 0, 3}).length();
  if (c.expectDetour) {
    EXPECT_GT(length, straight + 4);
  } else {
    EXPECT_LT(length, straight + 1);  // over the step, covered by the floor's mark
  }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, NavSceneMarkTest,
    ::testing::Values(MarkCase{"Unmarked", false, true, false, false, false},
                      MarkCase{"TriggerFloor", true, true, true, false, false},
                      MarkCase{"ObstacleCarves", true, false, false, true, true},
                      MarkCase{"ChildCoveredByTheParentMark", true, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace navtest
