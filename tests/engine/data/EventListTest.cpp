// Event lists: bindings in list order, then code listeners; destroyed targets and unknown
// operations are skipped.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/data/EventList.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

namespace {

using probe::journal;
using probe::Probe;

// Builds one binding by hand. With dynamic set, the operation gets the value passed to invoke() in
// place of the stored arg.
eng::EventBinding bind(eng::SceneObject& target, std::string type, std::string op, eng::EventArg arg = {},
                       bool dynamic = false) {
  eng::EventBinding b;
  b.target.reset(&target);
  b.type = std::move(type);
  b.operation = std::move(op);
  b.arg = std::move(arg);
  b.dynamic = dynamic;
  return b;
}

struct EventFixture : ::testing::Test {
  eng::TestWorld w;
  eng::SceneObject& a = w.scene().create("A");
  eng::SceneObject& b = w.scene().create("B");
  Probe& pa = a.addComponent<Probe>();
  Probe& pb = b.addComponent<Probe>();
  eng::EventList list;
  // The journal is one static list shared by all tests in the program. SetUp runs after the
  // members above are built, so this also drops whatever the probes wrote while being added.
  void SetUp() override { journal().clear(); }
};

TEST_F(EventFixture, RunsBindingsInOrderThenListeners) {
  // B comes before A although A was created first, so the result shows list order and not creation
  // order. SetLives writes nothing to the journal, so it is checked through Lives.
  list.bindings = {bind(b, "Probe", "Ping"), bind(a, "Probe", "Ping"), bind(b, "Probe", "SetLives", eng::EventArg::ofInt(1))};
  list.addListener([] { journal().push_back("listener"); });
  list.invoke();
  EXPECT_EQ(journal(), (std::vector<std::string>{"Ping B", "Ping A", "listener"}));
  EXPECT_EQ(pb.Lives, 1);
}

TEST_F(EventFixture, StoredAndDynamicArgumentsReachTheOperation) {
  list.bindings = {bind(a, "Probe", "SetSpeed", eng::EventArg::ofFloat(2)),
                   bind(b, "Probe", "SetSpeed", eng::EventArg::ofFloat(2), true),
                   bind(b, "Probe", "SetLives", eng::EventArg::ofInt(0), true),
                   bind(a, "Probe", "Say", eng::EventArg::ofString("hi")),
                   bind(a, "Probe", "Aim", eng::EventArg::ofObject(&b))};
  float got = 0;
  // A value listener receives the argument given to invoke(), whatever the bindings have stored.
  list.addValueListener([&](const eng::EventArg& v) { got = v.f; });
  list.invoke(eng::EventArg::ofFloat(0.75f));
  EXPECT_EQ(pa.Speed, 2);      // not dynamic: its stored value
  EXPECT_EQ(pb.Speed, 0.75f);  // dynamic: the invoked value
  EXPECT_EQ(pb.Lives, 0);      // a float value for an int operation is converted
  EXPECT_EQ(pa.Label, "hi");
  EXPECT_EQ(pa.Target.get(), &b);
  EXPECT_EQ(got, 0.75f);
}

// The type "SceneObject" addresses the target object itself, while "Probe" with SetEnabled
// addresses a component on it.
TEST_F(EventFixture, BuiltInOperationsSwitchObjectsAndComponents) {
  list.bindings = {bind(b, "SceneObject", "SetActive", eng::EventArg::ofBool(false)),
                   bind(a, "Probe", "SetEnabled", eng::EventArg::ofBool(false))};
  list.invoke();
  EXPECT_FALSE(b.activeSelf());
  EXPECT_FALSE(pa.enabled());
  // Stored arguments are read at each invoke, so editing one in place changes the next run.
  list.bindings[0].arg.b = true;
  list.invoke();
  EXPECT_TRUE(b.activeSelf());
}

// Two Explode bindings over two invokes make four failed lookups but a single log line, so the
// message is not repeated per binding or per call. Ping on A still runs once per invoke.
TEST_F(EventFixture, DestroyedTargetsAndUnknownOperationsAreSkipped) {
  list.bindings = {bind(b, "Probe", "Ping"), bind(a, "Probe", "Explode"), bind(a, "Probe", "Ping"),
                   bind(a, "Probe", "Explode")};
  w.scene().destroy(b);
  list.invoke();  // destroyed this frame: already skipped
  w.step();
  list.invoke();
  EXPECT_EQ(journal(), (std::vector<std::string>{"Ping A", "Ping A"}));
  EXPECT_EQ(w.log().count("unknown operation \"Probe.Explode\""), 1);
}

TEST_F(EventFixture, AnOperationMayChangeTheListWhileItRuns) {
  list.bindings = {bind(a, "Probe", "Ping"), bind(b, "Probe", "Ping")};
  // This listener empties the list that is calling it, itself included. "second" must still run,
  // so invoke() has to work from the list as it stood at the start and keep the running callable
  // alive.
  list.addListener([&] {
    list.bindings.clear();
    list.removeAllListeners();
    journal().push_back("first");
  });
  list.addListener([] { journal().push_back("second"); });
  list.invoke();
  EXPECT_EQ(journal(), (std::vector<std::string>{"Ping A", "Ping B", "first", "second"}));
  EXPECT_TRUE(list.empty());
}

TEST_F(EventFixture, RemovedListenersAreNotCalled) {
  int n = 0;
  const int id = list.addListener([&] { ++n; });
  // Adding 10 instead of 1 tells the listeners apart: 11 would mean both ran, 1 that the wrong one
  // was removed.
  list.addListener([&] { n += 10; });
  list.removeListener(id);
  list.invoke();
  EXPECT_EQ(n, 10);
  EXPECT_EQ(list.listenerCount(), 1u);
}

}  // namespace
