// Item drops: where the copies appear, when they grow and how far, and the lists and owners
// that cannot drop normally.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "items/DropItems.h"

namespace itemstest {
namespace {

// Drops copies of a stored crate template from an owner at (4, 2, -3) and checks where they land
// and how their scale grows. Each test fills the drop list, calls Drop or the static DropFrom, and
// then finds the copies by searching the scene. Growth runs as a routine on the owner, so the last
// two tests take the owner away or switch it off and expect full-size items instead of ones stuck
// at zero scale.
class Drops : public ::testing::Test {
 protected:
  Drops() {
    eng::SceneObject& item = world.scene().createInactive("Crate");
    world.scene().storeTemplate("TestCrate", item);
    owner = &world.scene().create("Zombie");
    owner->transform().setPosition({4, 2, -3});
    drops = &owner->addComponent<DropItems>();
  }
  /// The dropped copies of the test template, in creation order.
  std::vector<eng::SceneObject*> dropped() {
    std::vector<eng::SceneObject*> out;
    world.scene().forEachObject(true, [&](eng::SceneObject& o) {
      // Searching backwards from position 0 makes this a test of the prefix. Copies carry the name
      // of the object, Crate, not the template name TestCrate; those already due for removal are
      // left out.
      if (o.name.rfind("Crate", 0) == 0 && !o.destroyRequested()) out.push_back(&o);
      return true;
    });
    return out;
  }
  eng::TestWorld world;
  eng::SceneObject* owner = nullptr;
  DropItems* drops = nullptr;
};

TEST_F(Drops, ItemsAppearAtOnceInvisibleAndGrowAfterTheDelay) {
  drops->_DropItems = {"TestCrate", "TestCrate"};
  drops->Drop(0.5f);
  const auto items = dropped();
  ASSERT_EQ(items.size(), 2u);
  for (eng::SceneObject* item : items) {
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(item->transform().parent(), nullptr) << "the items belong to the scene";
    EXPECT_EQ(item->transform().position(), (eng::Vec3{4, 3, -3})) << "range 0: one unit above the owner";
    EXPECT_EQ(item->transform().localScale(), eng::Vec3{0});
  }
  // 24 steps of 0.02 s stop just short of the 0.5 s delay.
  world.run(0.48, 0.02);
  EXPECT_EQ(items[0]->transform().localScale(), eng::Vec3{0}) << "nothing shows before the delay";
  // Now at 0.6 s, which is 0.1 s into the growth of 0.25 s, so the scale must be somewhere in
  // between.
  world.run(0.12, 0.02);
  const float mid = items[0]->transform().localScale().x;
  EXPECT_GT(mid, 0.1f);
  EXPECT_LT(mid, 0.99f);
  world.run(0.3, 0.02);
  const float end = items[1]->transform().localScale().x;
  EXPECT_GT(end, 0.9f) << "grown within a quarter second";
  EXPECT_LE(end, 1.0f);
  world.run(0.5, 0.02);
  // An exact comparison: once the growth has ended, the scale may not move at all.
  EXPECT_EQ(items[1]->transform().localScale().x, end) << "the growth stops at 0.25 s";
}

TEST_F(Drops, TheScatterStaysWithinTheRangeAndLevel) {
  // The scatter is random, so twenty copies are checked instead of one.
  drops->_DropItems = std::vector<std::string>(20, "TestCrate");
  drops->dropRange = 1.5f;
  drops->Drop(0);
  for (eng::SceneObject* item : dropped()) {
    const eng::Vec3 p = item->transform().position();
    EXPECT_FLOAT_EQ(p.y, 3);
    // Subtracting the owner's x of 4 and z of -3 leaves the flat distance from it; the small extra
    // allows for rounding.
    EXPECT_LE(glm::length(eng::Vec2{p.x - 4, p.z + 3}), 1.5f + 1e-4f);
  }
}

TEST_F(Drops, EmptyListsAndEntriesDropNothingForThem) {
  drops->Drop(0);
  EXPECT_TRUE(dropped().empty());
  // A good entry between an empty and an unknown name: a bad entry must not stop the ones after
  // it.
  drops->_DropItems = {"", "TestCrate", "NoSuchItem"};
  drops->Drop(0);
  EXPECT_EQ(dropped().size(), 1u);
  int lines = 0;
  for (const auto& line : world.log().lines()) lines += line.text.find("has no item template") != std::string::npos;
  EXPECT_EQ(lines, 2) << "one line per bad entry";
}

TEST_F(Drops, AnOwnerRemovedTheFrameItDiesLeavesItsItemsWhole) {
  drops->_DropItems = {"TestCrate"};
  DropItems::DropFrom(*owner, 0.5f);
  // The 0.5 s delay has not passed yet, so the items are still at zero scale when their owner
  // goes.
  world.scene().destroy(*owner);  // the zombie goes in the same frame
  world.step(1);
  const auto items = dropped();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->transform().localScale(), eng::Vec3{1}) << "no routine is left to grow them";
  EXPECT_TRUE(world.log().contains("they are shown whole"));
}

TEST_F(Drops, AnOwnerSwitchedOffBeforeTheDropPlacesItsItemsWhole) {
  drops->_DropItems = {"TestCrate"};
  // An inactive owner cannot run the growth routine, so the delay is dropped too: the items are
  // checked without a single step.
  owner->setActive(false);
  drops->Drop(0.5f);
  ASSERT_EQ(dropped().size(), 1u);
  EXPECT_EQ(dropped()[0]->transform().localScale(), eng::Vec3{1});
  EXPECT_TRUE(world.log().contains("its items appear at once"));
}

}  // namespace
}  // namespace itemstest
