// Cloning: every designer field is copied and references into the cloned tree move to the copy.
#include <gtest/gtest.h>

#include <functional>

#include "Probe.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

namespace {

using probe::Marker;
using probe::Probe;

// Root (Probe a) with children Child (Probe b1, Probe b2) and Other; Outside is not cloned.
struct CloneFixture : ::testing::Test {
  // Members are built in declaration order: the world has to come first, and each parent before
  // the children that take its transform.
  eng::TestWorld w;
  eng::Scene& s = w.scene();
  eng::SceneObject& root = s.create("Root");
  eng::SceneObject& child = s.create("Child", &root.transform());
  eng::SceneObject& other = s.create("Other", &root.transform());
  eng::SceneObject& outside = s.create("Outside");
  Probe& a = root.addComponent<Probe>();
  Probe& b1 = child.addComponent<Probe>();
  Probe& b2 = child.addComponent<Probe>();

  // Wires each kind of reference to a target inside the tree, and several also to Outside, so a
  // clone that moves too much fails as surely as one that moves too little.
  void SetUp() override {
    a.Target.reset(&child);
    a.Pivot.reset(&child.transform());
    a.Buddy.reset(&b2);
    a.Marks = {eng::Ref<eng::SceneObject>(&other), eng::Ref<eng::SceneObject>(&outside)};
    a.Waves.resize(2);
    a.Waves[0].Spawn.reset(&child);
    a.Waves[1].Spawn.reset(&outside);
    a.Main.Spawn.reset(&other);
    eng::EventBinding hit;
    hit.target.reset(&child);
    hit.type = "Probe";
    hit.operation = "Aim";
    hit.arg = eng::EventArg::ofObject(&other);
    a.OnHit.bindings.push_back(hit);
    // A copy of the first binding with only its target changed; its object argument still points
    // at Other, inside the tree.
    eng::EventBinding away = hit;
    away.target.reset(&outside);
    a.OnHit.bindings.push_back(away);
    b1.Target.reset(&outside);
    // Points from a child up to the root's component, so remapping has to work against the
    // direction of the hierarchy as well.
    b1.Buddy.reset(&a);
  }
};

TEST_F(CloneFixture, ReferencesIntoTheTreeMoveToTheCopyAndOthersStay) {
  eng::SceneObject& copy = s.clone(root);
  auto& cChild = copy.transform().find("Child")->object();
  auto& cOther = copy.transform().find("Other")->object();
  Probe* ca = copy.getComponent<Probe>();
  auto cb = cChild.getComponents<Probe>();
  ASSERT_NE(ca, nullptr);
  ASSERT_EQ(cb.size(), 2u);

  // Pointers are compared as const void*, which lets objects, transforms and probes share one
  // table. Both sides of a row need the same static type, since a base part may sit at another
  // address than the whole.
  struct Case {
    const char* what;
    std::function<const void*()> actual;
    const void* expected;
  };
  // Buddy pointed at the second Probe on Child, so the copy must hold cb[1]. Looking up the first
  // component of the type would give cb[0] and fail that row.
  const Case cases[] = {
      {"object ref inside", [&] { return ca->Target.get(); }, &cChild},
      {"transform ref inside", [&] { return ca->Pivot.get(); }, &cChild.transform()},
      {"second component of a type", [&] { return ca->Buddy.get(); }, cb[1]},
      {"list element inside", [&] { return ca->Marks[0].get(); }, &cOther},
      {"list element outside", [&] { return ca->Marks[1].get(); }, &outside},
      {"record in a list, inside", [&] { return ca->Waves[0].Spawn.get(); }, &cChild},
      {"record in a list, outside", [&] { return ca->Waves[1].Spawn.get(); }, &outside},
      {"nested record", [&] { return ca->Main.Spawn.get(); }, &cOther},
      {"event target inside", [&] { return ca->OnHit.bindings[0].target.get(); }, &cChild},
      {"event object argument", [&] { return ca->OnHit.bindings[0].arg.object.get(); }, &cOther},
      {"event target outside", [&] { return ca->OnHit.bindings[1].target.get(); }, &outside},
      {"child's ref outside", [&] { return cb[0]->Target.get(); }, &outside},
      {"child's ref to the root's component", [&] { return cb[0]->Buddy.get(); }, ca},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual(), c.expected) << c.what;
  // The source is untouched.
  EXPECT_EQ(a.Target.get(), &child);
  EXPECT_EQ(a.Buddy.get(), &b2);
}

TEST_F(CloneFixture, ValuesAreCopiedAndEventListsLoseCodeListeners) {
  a.Speed = 7.5f;
  a.Lives = 9;
  a.mood = probe::Mood::Asleep;
  a.Label = "copied";
  a.Tint = eng::Color(0.1f, 0.2f, 0.3f, 0.4f);
  a.Falloff = eng::Curve::linear(0, 1, 2, 0);
  a.Clip = eng::AssetRef<probe::Sound>("Gunshot");
  a.Waves[1].Count = 4;
  a.Waves[1].Ids = {3, 1};
  a.Main.Where = {1, 2, 3};
  int calls = 0;
  a.OnHit.addListener([&] { ++calls; });
  // b2 is the second Probe on Child, hence index 1 in the check on the copy below.
  b2.setEnabled(false);

  eng::SceneObject& copy = s.clone(root);
  Probe& ca = *copy.getComponent<Probe>();
  EXPECT_EQ(ca.Speed, 7.5f);
  EXPECT_EQ(ca.Lives, 9);
  EXPECT_EQ(ca.mood, probe::Mood::Asleep);
  EXPECT_EQ(ca.Label, "copied");
  EXPECT_EQ(ca.Tint, a.Tint);
  // The curve is compared by one sample, at 1, not key by key.
  EXPECT_FLOAT_EQ(ca.Falloff.evaluate(1), a.Falloff.evaluate(1));
  EXPECT_EQ(ca.Clip.name, "Gunshot");
  EXPECT_EQ(ca.Waves[1].Count, 4);
  EXPECT_EQ(ca.Waves[1].Ids, (std::vector<int>{3, 1}));
  EXPECT_EQ(ca.Main.Where, eng::Vec3(1, 2, 3));
  EXPECT_EQ(ca.OnHit.bindings.size(), 2u);
  EXPECT_EQ(ca.OnHit.listenerCount(), 0u);
  EXPECT_EQ(a.OnHit.listenerCount(), 1u);
  EXPECT_FALSE(copy.transform().find("Child")->object().getComponents<Probe>()[1]->enabled());
  // Invoking the copy must not reach the lambda added to the source, so the counter stays at 0.
  ca.OnHit.invoke();
  EXPECT_EQ(calls, 0);
}

// The second clone is made from the first, so its references must leave the first copy's tree,
// while the reference to Outside passes through both clones unchanged.
TEST_F(CloneFixture, ACloneOfAClonePointsAtItsOwnTree) {
  eng::SceneObject& first = s.clone(root);
  eng::SceneObject& second = s.clone(first);
  auto* p = second.getComponent<Probe>();
  EXPECT_EQ(p->Target.get(), &second.transform().find("Child")->object());
  EXPECT_EQ(p->Marks[1].get(), &outside);
}

TEST_F(CloneFixture, ATypedRefSlotTakesTheFirstComponentOfItsType) {
  eng::Ref<Marker> m;
  // The slot works on m itself, so each assign shows up in m. It takes a scene object and looks
  // for a component of the reference's type on it: false when there is none, while null clears the
  // reference and counts as success.
  eng::RefSlotT<eng::Ref<Marker>> slot(m);
  EXPECT_FALSE(slot.assign(&outside));  // no Marker there yet
  EXPECT_EQ(m.get(), nullptr);
  Marker& first = outside.addComponent<Marker>();
  outside.addComponent<Marker>();
  EXPECT_TRUE(slot.assign(&outside));
  EXPECT_EQ(m.get(), &first);
  // target() gives back the object that owns the component, not the component.
  EXPECT_EQ(slot.target(), &outside);
  EXPECT_EQ(slot.componentType(), "Marker");
  EXPECT_TRUE(slot.assign(nullptr));
  EXPECT_EQ(m.get(), nullptr);
}

}  // namespace
