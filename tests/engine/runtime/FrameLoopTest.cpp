// The frame loop's ordering and lifetime rules for moments, timed calls and routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testkit/TestWorld.h"

namespace {

// Callbacks are recorded as strings and compared with the exact order expected. The behaviours
// call trace, which appends to the vector gTrace points at; the FrameLoop fixture points it at its
// own events list for the length of a test. A typical test creates objects, clears events to drop
// what setup logged, steps the world and compares. Timers and routines are followed through
// counters and logs held by reference instead, often with the clock's scale set to 0 and back to
// show which waits use scaled time.
std::vector<std::string>* gTrace = nullptr;
// The null check matters because LifetimeRules uses Probe without the FrameLoop fixture, so no
// list is set there.
void trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

// Writes one entry per moment, prefixed with the tag. Tests set the tag after addComponent
// returns, so entries logged during that call have an empty prefix; creating the object inactive
// first lets its wake appear under its name.
struct Probe : eng::Behaviour {
  std::string tag;
  eng::SceneObject* activateOnWake = nullptr;
  void onWake() override {
    trace(tag + ".wake");
    if (activateOnWake) activateOnWake->setActive(true);
  }
  void onEnabled() override { trace(tag + ".enabled"); }
  void onDisabled() override { trace(tag + ".disabled"); }
  void onFirstFrame() override { trace(tag + ".first"); }
  void onFrame() override { trace(tag + ".frame"); }
  void onAfterFrame() override { trace(tag + ".after"); }
  void onPhysicsStep() override { trace(tag + ".step"); }
  void onDestroyed() override { trace(tag + ".destroyed"); }
};

class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &events; }
  // Runs before the members are destroyed, so callbacks made while the world is torn down find no
  // list to write to.
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> events;
  eng::TestWorld world;
};

TEST_F(FrameLoop, MomentsRunInOrderAndActivationInsideWakeWakesAtOnce) {
  // B gets its component first but A is activated first, so registration order and activation
  // order can be told apart.
  auto& b = world.scene().createInactive("B");
  auto& pb = b.addComponent<Probe>();
  pb.tag = "B";
  auto& a = world.scene().createInactive("A");
  auto& pa = a.addComponent<Probe>();
  pa.tag = "A";
  pa.activateOnWake = &b;
  a.setActive(true);
  // B's whole activation nests inside A's wake: B is woken and enabled before A gets its own
  // enabled call.
  EXPECT_EQ(events, (std::vector<std::string>{"A.wake", "B.wake", "B.enabled", "A.enabled"}));
  events.clear();
  world.step(1, 0.02);
  // B registered first, so it runs first within each moment.
  EXPECT_EQ(events, (std::vector<std::string>{"B.first", "A.first", "B.step", "A.step", "B.frame", "A.frame",
                                              "B.after", "A.after"}));
}

TEST_F(FrameLoop, FiveFixedStepsMakeOneTenthOfASecond) {
  auto& o = world.scene().create("O");
  o.addComponent<Probe>().tag = "P";
  world.step(5, 0.02);
  EXPECT_EQ(std::count(events.begin(), events.end(), "P.step"), 5);
  EXPECT_NEAR(eng::time().now(), 0.1, 1e-9);
  events.clear();
  world.step(1, 0.05);  // 2.5 steps due: 2 now, the half carries over
  EXPECT_EQ(std::count(events.begin(), events.end(), "P.step"), 2);
  // The 0.01 s carried over plus this 0.01 s make one full step. The count runs on from the clear
  // above, hence 3.
  world.step(1, 0.01);
  EXPECT_EQ(std::count(events.begin(), events.end(), "P.step"), 3);
}

TEST_F(FrameLoop, TimeScaleZeroTakesNoStepsAndFreezesTimers) {
  auto& o = world.scene().create("O");
  auto& p = o.addComponent<Probe>();
  p.tag = "P";
  int fired = 0;
  p.invoke("Later", 0.1, [&] { ++fired; });
  eng::time().setScale(0);
  world.step(20, 0.02);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "P.step"), 0);
  EXPECT_TRUE(p.isInvoking("Later"));
  eng::time().setScale(1);
  // Five steps make up the full 0.1 s delay, so the 20 paused frames brought the timer no closer.
  world.step(5, 0.02);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(p.isInvoking("Later"));
}

// The first three flags say what is done to the owner, the last two what must survive it.
// Disabling the component stops neither timer nor routine, deactivating the object stops only the
// routine, and destroying it stops both.
struct Lifetime {
  const char* what;
  bool deactivate, disable, destroy;
  bool timerFires, routineContinues;
};

class LifetimeRules : public ::testing::TestWithParam<Lifetime> {};

eng::Routine ticker(int& count) {
  for (;;) {
    ++count;
    co_await eng::nextFrame();
  }
}

TEST_P(LifetimeRules, TimersAndRoutinesFollowTheOwner) {
  const Lifetime c = GetParam();
  eng::TestWorld world;
  auto& o = world.scene().create("O");
  auto& p = o.addComponent<Probe>();
  int fired = 0, ticks = 0;
  p.invoke("T", 0.1, [&] { ++fired; });
  p.startRoutine(ticker(ticks), "tick");
  EXPECT_EQ(ticks, 1) << "the first step runs at once";
  if (c.deactivate) o.setActive(false);
  if (c.disable) p.setEnabled(false);
  if (c.destroy) world.scene().destroy(o);
  // Read after the owner was changed, so only ticks from later frames count as continuing; the
  // start itself already gave one.
  const int before = ticks;
  world.step(10, 0.02);
  // Compared with exactly 1, so a timer that fired twice would fail the cases that expect it to
  // fire.
  EXPECT_EQ(fired == 1, c.timerFires) << c.what;
  EXPECT_EQ(ticks > before, c.routineContinues) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Rules, LifetimeRules,
                         ::testing::Values(Lifetime{"untouched", false, false, false, true, true},
                                           Lifetime{"disabled", false, true, false, true, true},
                                           Lifetime{"deactivated", true, false, false, true, false},
                                           Lifetime{"destroyed", false, false, true, false, false}),
                         [](const ::testing::TestParamInfo<Lifetime>& info) { return std::string(info.param.what); });

eng::Routine waits(std::vector<std::string>& log) {
  log.push_back("start");
  co_await eng::seconds(0.1);
  log.push_back("after 0.1");
  co_await eng::endOfFrame();
  log.push_back("end of frame");
  // The clock is a sum of 0.02 s steps and may land a hair under 0.2; without the tolerance the
  // condition could come true a frame late.
  co_await eng::until([] { return eng::time().now() >= 0.2 - 1e-9; });
  log.push_back("condition");
}

TEST_F(FrameLoop, RoutineWaitKinds) {
  auto& o = world.scene().create("O");
  auto& p = o.addComponent<Probe>();
  std::vector<std::string> log;
  auto id = p.startRoutine(waits(log));
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  // Four steps reach 0.08 s, short of the 0.1 s wait.
  world.step(4, 0.02);
  EXPECT_EQ(log.size(), 1u);
  // The fifth step ends the timed wait, and the end-of-frame wait that starts there is met in the
  // same frame, so two entries arrive together.
  world.step(1, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "after 0.1", "end of frame"}));
  // Ten steps in all reach 0.2 s. The routine then returns, and its id no longer counts as
  // running.
  world.step(5, 0.02);
  EXPECT_EQ(log.back(), "condition");
  EXPECT_FALSE(p.isRunning(id));
}

eng::Routine child(std::vector<std::string>& log) {
  log.push_back("child");
  co_await eng::nextFrame();
  log.push_back("child done");
}

// Starting the parent runs the child at once up to its first await. When the child ends, the
// parent goes on in the same frame, not one later.
eng::Routine parent(std::vector<std::string>& log) {
  co_await child(log);
  log.push_back("parent resumed");
}

TEST_F(FrameLoop, AwaitingARoutineRunsItToItsEnd) {
  auto& p = world.scene().create("O").addComponent<Probe>();
  std::vector<std::string> log;
  p.startRoutine(parent(log), "parent");
  EXPECT_EQ(log, std::vector<std::string>{"child"});
  world.step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent resumed"}));
}

TEST_F(FrameLoop, StartingOnAnInactiveObjectDoesNothing) {
  auto& o = world.scene().createInactive("O");
  auto& p = o.addComponent<Probe>();
  int ticks = 0;
  // The returned id tests false and the count stays 0: not even the part before the first await
  // runs, so making a Routine does not by itself run its body.
  EXPECT_FALSE(p.startRoutine(ticker(ticks)));
  EXPECT_EQ(ticks, 0);
}

TEST_F(FrameLoop, DestructionIsDeferredAndReferencesThenReadEmpty) {
  auto& o = world.scene().create("O");
  auto& p = o.addComponent<Probe>();
  p.tag = "P";
  eng::Ref<eng::SceneObject> ref(&o);
  eng::Ref<Probe> cref(&p);
  // The request hides the object from find at once, while references hold until the frame ends.
  // After the step only ref and cref may be asked, since o and p then name destroyed objects.
  world.scene().destroy(o);
  EXPECT_TRUE(ref) << "still answers until the frame ends";
  EXPECT_EQ(world.scene().find("O"), nullptr);
  world.step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_NE(std::find(events.begin(), events.end(), "P.destroyed"), events.end());
}

TEST_F(FrameLoop, DelayedDestructionCountsScaledTime) {
  auto& o = world.scene().create("O");
  eng::Ref<eng::SceneObject> ref(&o);
  world.scene().destroy(o, 1.0);
  // 49 steps make 0.98 s, just short of the delay. The 100 paused frames add nothing, and one more
  // step at scale 1 reaches 1.0 s.
  world.step(49, 0.02);
  EXPECT_TRUE(ref);
  eng::time().setScale(0);
  world.step(100, 0.02);
  EXPECT_TRUE(ref);
  eng::time().setScale(1);
  world.step(1, 0.02);
  EXPECT_FALSE(ref);
}

TEST_F(FrameLoop, FirstFrameWaitsUntilActiveAndEnabled) {
  auto& o = world.scene().create("O");
  auto& p = o.addComponent<Probe>();
  p.tag = "P";
  o.setActive(false);
  world.step(2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "P.first"), 0);
  o.setActive(true);
  // Two frames pass but one entry is expected: the first-frame moment is held back while inactive,
  // then comes once.
  world.step(2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "P.first"), 1);
}

}  // namespace

namespace {
// Flips the active state of the listed objects in the middle of a frame pass. The base call comes
// first, so S.frame is logged ahead of anything the flips cause, and the list is emptied so that
// the flips happen in one frame only.
struct Switcher : Probe {
  std::vector<eng::SceneObject*> onInFrame;
  void onFrame() override {
    Probe::onFrame();
    for (eng::SceneObject* o : onInFrame) o->setActive(!o->activeSelf());
    onInFrame.clear();
  }
};
}  // namespace

// Only active, enabled behaviours are walked, in registration order whenever they joined; one
// switched on during a pass runs in it when it comes after the running one, else from the next.
TEST_F(FrameLoop, BehavioursSwitchedDuringAPassKeepRegistrationOrder) {
  auto make = [&](const char* tag, bool active) -> Probe& {
    auto& o = active ? world.scene().create(tag) : world.scene().createInactive(tag);
    auto& p = o.addComponent<Probe>();
    p.tag = tag;
    return p;
  };
  // Registration order is Before, S, After, Gone, which puts one inactive behaviour on each side
  // of the running S.
  Probe& before = make("Before", false);
  auto& s = world.scene().create("S").addComponent<Switcher>();
  s.tag = "S";
  Probe& after = make("After", false);
  Probe& gone = make("Gone", true);
  // A warm-up frame, so that the first-frame moments of S and Gone are over before the recorded
  // ones.
  world.step(1, 0.02);
  // Listed out of registration order on purpose: wakes follow this list, the passes that come
  // after do not.
  s.onInFrame = {&after.object(), &before.object(), &gone.object()};
  events.clear();
  world.step(1, 0.02);
  // After runs in the frame pass that switched it on, Before (behind S) only from the next pass.
  EXPECT_EQ(events, (std::vector<std::string>{"S.step", "Gone.step", "S.frame", "After.wake", "After.enabled",
                                              "Before.wake", "Before.enabled", "Gone.disabled", "After.frame",
                                              "Before.after", "S.after", "After.after"}));
  events.clear();
  world.step(1, 0.02);
  // The first-frame entries follow the order of switching on, After then Before, while the other
  // moments go by registration.
  EXPECT_EQ(events, (std::vector<std::string>{"After.first", "Before.first", "Before.step", "S.step", "After.step",
                                              "Before.frame", "S.frame", "After.frame", "Before.after", "S.after",
                                              "After.after"}));
  gone.object().setActive(true);  // back in: in its registration place again
  events.clear();
  world.step(1, 0.02);
  // There is no Gone.first: it had its first frame in the warm-up, and switching it on again does
  // not repeat that.
  EXPECT_EQ(events, (std::vector<std::string>{"Before.step", "S.step", "After.step", "Gone.step", "Before.frame",
                                              "S.frame", "After.frame", "Gone.frame", "Before.after", "S.after",
                                              "After.after", "Gone.after"}));
}

namespace {
struct StepsOnly : eng::Behaviour {
  std::string tag;
  void onPhysicsStep() override { trace(tag + ".step"); }
};
// Inherits its step from StepsOnly and adds a frame, so one of its moments is overridden in a base
// class and one in the class itself.
struct StepsAndFrames : StepsOnly {
  void onFrame() override { trace(tag + ".frame"); }
};
}  // namespace

// A moment left at its default is passed over after its first call; the moments a behaviour or
// its base class overrides keep running every time, in registration order with the others.
TEST_F(FrameLoop, MomentsLeftAtTheirDefaultArePassedOverAndOverriddenOnesKeepRunning) {
  auto& a = world.scene().create("A").addComponent<StepsOnly>();
  a.tag = "A";
  auto& b = world.scene().create("B").addComponent<StepsAndFrames>();
  b.tag = "B";
  auto& p = world.scene().create("P").addComponent<Probe>();
  p.tag = "P";
  // The first frame is where moments left at their default get their one call; the three frames
  // after it must all look alike.
  world.step(1, 0.02);
  for (int frame = 0; frame < 3; ++frame) {
    events.clear();
    world.step(1, 0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"A.step", "B.step", "P.step", "B.frame", "P.frame", "P.after"}));
  }
  b.setEnabled(false);
  b.setEnabled(true);  // joins again: its moments are learnt afresh, still the same ones
  events.clear();
  world.step(2, 0.02);
  // Exactly one entry per frame: joining again must neither lose a moment nor run it twice.
  EXPECT_EQ(std::count(events.begin(), events.end(), "B.step"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "B.frame"), 2);
}
