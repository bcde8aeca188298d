// Timed calls and routines stopped by name and by handle, repeating calls, and routines at time
// scale 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testkit/TestWorld.h"

namespace {

// Each test builds its own TestWorld, puts an Owner on an object, schedules timed calls or
// routines on it, stops some of them and then steps the world to see what still runs. The
// callbacks and routines write into locals of the test by reference, so those counters and lists
// are the record that the checks read. Some tests also set the engine clock's scale to 0 between
// steps, which separates waits on scaled time from frame waits and unscaled ones.
struct Owner : eng::Behaviour {};

// The count goes up before the first await, so starting the routine already gives 1 and each
// stepped frame adds one more. The loop has no exit: it runs until it is stopped.
eng::Routine counter(int& count) {
  for (;;) {
    ++count;
    co_await eng::nextFrame();
  }
}

struct TimerCase {
  const char* what;
  /// Which of the two pending calls ("A" at 0.1 s, "A" at 0.2 s, "B" at 0.1 s) are stopped.
  enum Cancel { None, NameA, FirstHandle, All } cancel;
  // Expected calls in firing order. A1 and B are both due at 0.1 s and come in the order they were
  // scheduled.
  std::vector<std::string> fired;
};

class TimedCallCancel : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimedCallCancel, StopsExactlyWhatWasNamed) {
  const TimerCase& c = GetParam();
  eng::TestWorld w;
  auto& o = w.scene().create("O");
  auto& b = o.addComponent<Owner>();
  std::vector<std::string> fired;
  const eng::TimerId first = b.invoke("A", 0.1, [&] { fired.push_back("A1"); });
  b.invoke("A", 0.2, [&] { fired.push_back("A2"); });
  b.invoke("B", 0.1, [&] { fired.push_back("B"); });
  switch (c.cancel) {
    case TimerCase::None: break;
    case TimerCase::NameA: b.cancelInvoke("A"); break;
    case TimerCase::FirstHandle: b.cancelInvoke(first); break;
    case TimerCase::All: b.cancelAllInvokes(); break;
  }
  // Two calls share the name A. Stopping the first by its handle leaves the one at 0.2 s pending,
  // so the name still counts as pending.
  EXPECT_EQ(b.isInvoking("A"), c.cancel == TimerCase::None || c.cancel == TimerCase::FirstHandle) << c.what;
  // 15 steps of 0.02 s make 0.3 s, past the last due time of 0.2 s, so a call absent from the list
  // was stopped and not merely late.
  w.step(15, 0.02);
  EXPECT_EQ(fired, c.fired) << c.what;
  EXPECT_FALSE(b.isInvoking());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimedCallCancel,
    ::testing::Values(TimerCase{"none", TimerCase::None, {"A1", "B", "A2"}},
                      TimerCase{"by name", TimerCase::NameA, {"B"}},
                      TimerCase{"by handle", TimerCase::FirstHandle, {"B", "A2"}},
                      TimerCase{"all", TimerCase::All, {}}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a case name, so "by name" becomes
      // "by_name".
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(RepeatingCall, FiresFirstThenEveryPeriodAndStandsStillAtScaleZero) {
  eng::TestWorld w;
  auto& b = w.scene().create("O").addComponent<Owner>();
  std::vector<double> at;
  b.invokeRepeating("Spawn", 0.1, 0.04, [&] { at.push_back(eng::time().now()); });
  w.step(15, 0.02);  // 0.3 s: calls at 0.1, 0.14, 0.18, 0.22, 0.26 and 0.3
  ASSERT_EQ(at.size(), 6u);
  EXPECT_NEAR(at.front(), 0.1, 1e-9);
  EXPECT_NEAR(at.back(), 0.3, 1e-9);
  eng::time().setScale(0);
  w.step(50, 0.02);
  EXPECT_EQ(at.size(), 6u);
  EXPECT_TRUE(b.isInvoking("Spawn"));
  eng::time().setScale(1);
  // The last call came at 0.3, so the next is due at 0.34 of scaled time: two steps away, whatever
  // passed during the pause.
  w.step(2, 0.02);
  EXPECT_EQ(at.size(), 7u);
  b.cancelInvoke("Spawn");
  w.step(10, 0.02);
  EXPECT_EQ(at.size(), 7u);
}

TEST(RepeatingCall, ACallThatCancelsItselfRunsOnce) {
  eng::TestWorld w;
  auto& b = w.scene().create("O").addComponent<Owner>();
  int calls = 0;
  // The cancel comes from inside the call being run. Left alone, a 0.02 s period would fire again
  // during the ten steps.
  b.invokeRepeating("Once", 0.02, 0.02, [&] {
    ++calls;
    b.cancelInvoke("Once");
  });
  w.step(10, 0.02);
  EXPECT_EQ(calls, 1);
}

TEST(RoutineStop, ByNameStopsEveryRoutineOfThatNameOnlyAndByHandleStopsOne) {
  eng::TestWorld w;
  auto& b = w.scene().create("O").addComponent<Owner>();
  int fadeA = 0, fadeB = 0, other = 0, byHandle = 0;
  b.startRoutine(counter(fadeA), "Fade");
  b.startRoutine(counter(fadeB), "Fade");
  b.startRoutine(counter(other), "Zoom");
  // Shares its name with the routine before it, so stopping it by handle must leave that one
  // running.
  const eng::RoutineId id = b.startRoutine(counter(byHandle), "Zoom");
  w.step(2);
  b.stopRoutine("Fade");
  b.stopRoutine(id);
  EXPECT_FALSE(b.isRunning("Fade"));
  EXPECT_FALSE(b.isRunning(id));
  EXPECT_TRUE(b.isRunning("Zoom"));
  w.step(3);
  // One count at the start plus two frames gives 3, where the stopped ones stay. The survivor gets
  // three more frames and reaches 6.
  EXPECT_EQ(fadeA, 3);
  EXPECT_EQ(fadeB, 3);
  EXPECT_EQ(byHandle, 3);
  EXPECT_EQ(other, 6);
  b.stopAllRoutines();
  w.step(2);
  EXPECT_EQ(other, 6);
}

TEST(RoutineStop, ARoutineMayStopItself) {
  eng::TestWorld w;
  auto& b = w.scene().create("O").addComponent<Owner>();
  int steps = 0;
  // Owner and counter are parameters, not captures: a coroutine keeps its parameters in its own
  // frame, while captures live in the lambda object.
  auto selfStopping = [](Owner& owner, int& n) -> eng::Routine {
    for (;;) {
      if (++n == 2) owner.stopRoutine("Self");
      co_await eng::nextFrame();
    }
  };
  b.startRoutine(selfStopping(b, steps), "Self");
  w.step(5);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(b.isRunning("Self"));
}

// Awaits before it records, so the start adds nothing and ten steps give exactly ten entries.
eng::Routine frameDeltas(std::vector<float>& deltas) {
  for (;;) {
    co_await eng::nextFrame();
    deltas.push_back(eng::time().delta());
  }
}

eng::Routine wait(double s, bool& done) {
  co_await eng::seconds(s);
  done = true;
}

TEST(RoutineAtScaleZero, FrameWaitsResumeWithZeroDeltaAndSecondWaitsStandStill) {
  eng::TestWorld w;
  auto& b = w.scene().create("O").addComponent<Owner>();
  std::vector<float> deltas;
  bool waited = false, unscaledWaited = false;
  b.startRoutine(frameDeltas(deltas));
  b.startRoutine(wait(0.1, waited));
  auto unscaled = [](bool& done) -> eng::Routine {
    co_await eng::secondsUnscaled(0.1);
    done = true;
  };
  b.startRoutine(unscaled(unscaledWaited));
  eng::time().setScale(0);
  w.step(10, 0.02);
  EXPECT_EQ(deltas, std::vector<float>(10, 0.0f));
  EXPECT_FALSE(waited) << "seconds count scaled time";
  EXPECT_TRUE(unscaledWaited) << "unscaled seconds go on while paused";
  eng::time().setScale(1);
  // Five steps of 0.02 s are the whole 0.1 s wait, so the ten paused frames must have counted for
  // nothing.
  w.step(5, 0.02);
  EXPECT_TRUE(waited);
  EXPECT_FLOAT_EQ(deltas.back(), 0.02f);
}

}  // namespace
