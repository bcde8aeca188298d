// Scene objects: hierarchy poses, activation, search rules.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/testkit/TestWorld.h"

namespace {

// Small object trees are built in a fresh TestWorld to check what depends on the chain of parents:
// world poses and their version, activity, and which objects a search reaches. Marker is an empty
// behaviour that gives the typed searches something to find. None of these tests steps the world,
// so a change to a transform, a parent or an active flag must show in the very next read.
struct Marker : eng::Behaviour {};

TEST(Hierarchy, WorldPoseComposesAndReparentingKeepsIt) {
  eng::TestWorld w;
  auto& parent = w.scene().create("Parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(eng::mathx::euler(0, 90, 0));
  auto& child = w.scene().create("Child", &parent.transform());
  child.transform().setLocalPosition({0, 0, 1});
  // The 90 degree yaw turns the local offset (0, 0, 1) into (1, 0, 0), and the parent's position
  // (10, 0, 0) brings it to (11, 0, 0).
  const eng::Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 11, 1e-5);  // forward of a 90 degree yaw is +x
  EXPECT_NEAR(p.z, 0, 1e-5);
  // Detaching keeps the world pose, so position and yaw stay at 11 and 90 though no parent
  // supplies them any more. The child becomes a root, which makes two.
  child.transform().setParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 11, 1e-5);
  EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(w.scene().roots().size(), 2u);
}

// The world version changes exactly when a world matrix may have: a move of the transform or of
// any transform above it, and a new parent; reads and moves elsewhere leave it.
TEST(Hierarchy, WorldVersionChangesWithTheTransformOrOneAbove) {
  eng::TestWorld w;
  auto& root = w.scene().create("Root");
  auto& mid = w.scene().create("Mid", &root.transform());
  auto& leaf = w.scene().create("Leaf", &mid.transform());
  auto& other = w.scene().create("Other");
  const eng::Transform& t = leaf.transform();
  std::uint32_t v = t.worldVersion();
  EXPECT_EQ(t.worldVersion(), v) << "reading again";
  other.transform().setPosition({1, 2, 3});
  leaf.transform().setLocalScale({1, 1, 1});
  (void)t.localToWorld();
  // v dates from before both moves, and the matrix was read in between. That read must not swallow
  // the change: the version still has to differ.
  EXPECT_NE(t.worldVersion(), v) << "its own change, even one read at once";
  v = t.worldVersion();
  other.transform().setPosition({4, 5, 6});
  EXPECT_EQ(t.worldVersion(), v) << "a transform elsewhere";
  // Goes from the nearest ancestor to the farthest and takes a new v each time, so each move must
  // change the version by itself.
  for (eng::Transform* above : {&mid.transform(), &root.transform()}) {
    above->setLocalPosition(above->localPosition() + eng::Vec3{1, 0, 0});
    EXPECT_NE(t.worldVersion(), v) << above->object().name;
    v = t.worldVersion();
  }
  // The leaf keeps its own parent here; only the link above it changes.
  mid.transform().setParent(&other.transform());
  EXPECT_NE(t.worldVersion(), v) << "a new parent above";
}

TEST(Hierarchy, FindSeesOnlyActiveObjectsButPathsReachInactiveChildren) {
  eng::TestWorld w;
  auto& root = w.scene().create("HUD");
  auto& box = w.scene().create("ItemContainer", &root.transform());
  auto& slots = w.scene().create("SlotsContainer_Weapons", &box.transform());
  slots.setActive(false);
  slots.tag = "Slots";
  slots.addComponent<Marker>();
  EXPECT_EQ(w.scene().find("SlotsContainer_Weapons"), nullptr);
  EXPECT_EQ(w.scene().findWithTag("Slots"), nullptr);
  EXPECT_EQ(w.scene().findObjectOfType<Marker>(), nullptr);
  // This path starts below the transform it is asked on, so HUD is left out; the scene-wide path
  // at the end of the test begins with it.
  EXPECT_EQ(root.transform().find("ItemContainer/SlotsContainer_Weapons"), &slots.transform());
  EXPECT_EQ(root.getComponentInChildren<Marker>(), nullptr);
  // Passing true lets the search look at inactive objects too.
  EXPECT_NE(root.getComponentInChildren<Marker>(true), nullptr);
  slots.setActive(true);
  EXPECT_EQ(w.scene().find("SlotsContainer_Weapons"), &slots);
  EXPECT_EQ(w.scene().find("HUD/ItemContainer/SlotsContainer_Weapons"), &slots);
}

TEST(Hierarchy, ChildOfInactiveParentIsNotActiveInTheScene) {
  eng::TestWorld w;
  auto& parent = w.scene().create("P");
  auto& child = w.scene().create("C", &parent.transform());
  parent.setActive(false);
  // The child's own flag is untouched by its parent. Only the combined answer changes, and it
  // comes back with the parent, without a call on the child.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST(Hierarchy, SearchInChildrenFollowsHierarchyOrder) {
  eng::TestWorld w;
  auto& root = w.scene().create("R");
  auto& a = w.scene().create("A", &root.transform());
  auto& a1 = w.scene().create("A1", &a.transform());
  auto& b = w.scene().create("B", &root.transform());
  // B gets its Marker before A1 does, so a result in order of adding would be B, A1. Hierarchy
  // order finishes A's branch first and gives A1, B.
  auto* mb = &b.addComponent<Marker>();
  auto* ma1 = &a1.addComponent<Marker>();
  auto all = root.getComponentsInChildren<Marker>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], ma1);
  EXPECT_EQ(all[1], mb);
  // The search upwards begins at the object itself; neither A nor the root has a Marker.
  EXPECT_EQ(a1.getComponentInParent<Marker>(), ma1);
}

}  // namespace
