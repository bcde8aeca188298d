// Typed component lookups answer from a per-object cache; it must follow every change of an
// object's components (added, destroy requested, destroyed, cloned).
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "engine/testkit/TestWorld.h"

namespace {

struct Base : eng::Behaviour {};
struct Derived : Base {};
struct Other : eng::Behaviour {};
ENG_COMPONENT(Derived);
ENG_COMPONENT(Other);

TEST(ComponentLookup, CachedAnswersFollowAddsDestroysAndClones) {
  eng::TestWorld w;
  auto& o = w.scene().create("O");
  // A miss is cached too: the later add must still be found, through its base as well.
  EXPECT_EQ(o.getComponent<Base>(), nullptr);
  EXPECT_EQ(o.getComponent<Derived>(), nullptr);
  auto& d = o.addComponent<Derived>();
  EXPECT_EQ(o.getComponent<Base>(), &d);
  EXPECT_EQ(o.getComponent<Derived>(), &d);
  EXPECT_EQ(o.getComponent<Other>(), nullptr);

  // A second one answers once the first is on its way out, and alone after it is gone.
  auto& d2 = o.addComponent<Derived>();
  EXPECT_EQ(o.getComponent<Base>(), &d);
  w.scene().destroy(d);
  EXPECT_EQ(o.getComponent<Base>(), &d2);
  w.step();
  EXPECT_EQ(o.getComponent<Derived>(), &d2);
  EXPECT_EQ(o.components().size(), 1u);

  // A clone answers with its own component, not the source's.
  auto& copy = w.scene().clone(o);
  EXPECT_NE(copy.getComponent<Derived>(), nullptr);
  EXPECT_NE(copy.getComponent<Derived>(), &d2);
  EXPECT_EQ(&copy.getComponent<Derived>()->object(), &copy);

  // Destroying the object answers nothing from the moment it is requested.
  w.scene().destroy(o);
  EXPECT_EQ(o.getComponent<Base>(), nullptr);
}

}  // namespace
