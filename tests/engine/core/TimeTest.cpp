// The clock: fixed steps from frame time, time scale, the frame-delta clamp.
#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace {

// One row of the table: the same frameDelta, in seconds, is fed in for a number of frames, and
// steps is the total over all of them, not the count per frame.
struct StepCase {
  double frameDelta;
  int frames;
  float scale;
  int steps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, FrameTimeBecomesWholeSteps) {
  const StepCase& c = GetParam();
  eng::Time t;
  t.maxFrameDelta = 0;
  t.setScale(c.scale);
  int steps = 0;
  // Steps are summed because one frame may yield none or several: at 0.01 s a frame, the unused
  // half step has to carry over to the next frame.
  for (int i = 0; i < c.frames; ++i) {
    t.beginFrame(c.frameDelta);
    steps += t.takeFixedSteps();
  }
  EXPECT_EQ(steps, c.steps);
  EXPECT_NEAR(t.now(), c.frameDelta * c.frames * c.scale, 1e-9);
  EXPECT_NEAR(t.unscaledNow(), c.frameDelta * c.frames, 1e-9);
}

// Two rows traced: 60 frames of 1/60 s make 1 s, or 50 steps of 0.02 s; 0.04 s at scale 0.5 gives
// 0.02 s of game time, so one step per frame.
INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(StepCase{0.02, 5, 1, 5},       // five steps make 0.1 s
                                           StepCase{0.1, 1, 1, 5},        // one long frame catches up
                                           StepCase{0.01, 10, 1, 5},      // a step every other frame
                                           StepCase{1.0 / 60, 60, 1, 50},
                                           StepCase{0.02, 1000, 1, 1000}, // no drift over many frames
                                           StepCase{0.02, 10, 0, 0},      // paused: no steps at all
                                           StepCase{0.04, 5, 0.5f, 5},
                                           StepCase{0.02, 10, 1e-10f, 0}));

TEST(Time, PausedFramesKeepRealTimeOnly) {
  eng::Time t;
  t.setScale(0);
  t.beginFrame(0.02);
  EXPECT_EQ(t.delta(), 0.0f);
  EXPECT_FLOAT_EQ(t.unscaledDelta(), 0.02f);
  EXPECT_EQ(t.now(), 0.0);
  EXPECT_EQ(t.frame(), 1u);
}

TEST(Time, NegativeScaleIsZero) {
  eng::Time t;
  t.setScale(-2);
  EXPECT_EQ(t.scale(), 0.0f);
}

TEST(Time, LongFramesAreClampedUnlessTheClampIsOff) {
  eng::Time clamped;
  clamped.beginFrame(1.0);
  EXPECT_FLOAT_EQ(clamped.unscaledDelta(), static_cast<float>(clamped.maxFrameDelta));
  EXPECT_EQ(clamped.takeFixedSteps(), 16);  // 1/3 s holds 16 whole steps of 0.02 s

  eng::Time unclamped;
  unclamped.maxFrameDelta = 0;
  unclamped.beginFrame(1.0);
  EXPECT_FLOAT_EQ(unclamped.unscaledDelta(), 1.0f);
  EXPECT_EQ(unclamped.takeFixedSteps(), 50);
}

// 1.5 s already holds 75 steps, so the cap can be no higher than that, while the unclamped second
// above needs at least 50. For 1e300 the step count fits no integer type, so it must be limited
// before conversion.
TEST(Time, AHugeFrameRunsAtMostTheCapOfStepsAndLeavesNoBacklog) {
  for (double seconds : {1.5, 100000.0, 1e30, 1e300}) {
    SCOPED_TRACE(seconds);
    eng::Time t;
    t.maxFrameDelta = 0;
    t.beginFrame(seconds);
    EXPECT_EQ(t.takeFixedSteps(), eng::kMaxFixedStepsPerFrame);
    EXPECT_EQ(t.now(), seconds) << "game time counts the whole frame";
    t.beginFrame(0.02);
    EXPECT_EQ(t.takeFixedSteps(), 1) << "the dropped time does not come back";
  }
}

// NaN compares false with everything, so a plain "less than zero" test would let it through, and
// once added it would stay in the clock.
TEST(Time, BadFrameDeltasCountAsZero) {
  eng::Time t;
  t.beginFrame(-1);
  t.beginFrame(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(t.now(), 0.0);
  EXPECT_EQ(t.takeFixedSteps(), 0);
}

TEST(Time, InsideAStepDeltaIsTheFixedStep) {
  eng::Time t;
  t.beginFrame(0.05);
  t.setInFixedStep(true);
  EXPECT_FLOAT_EQ(t.delta(), 0.02f);
  t.setInFixedStep(false);
  EXPECT_FLOAT_EQ(t.delta(), 0.05f);
}

}  // namespace
