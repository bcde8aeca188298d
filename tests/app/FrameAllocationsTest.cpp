// Heap allocations of the engine's frame in steady play: the autoplay bot plays level 4 headless
// and the engine ticks after the level has settled are counted (a count, not a time: it does not
// depend on the machine). The bot's own work before each tick is not counted. The stacks of the
// counted allocations tell the engine's own frame from the game's part of it (AllocationSites.h):
// on a failure the test prints the most frequent ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "tests/app/BotRun.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AllocationSites.h"

namespace {

constexpr long kSettleFrames = 60;
constexpr long kCountedFrames = 300;
// These ticks allocated 2.06 times each when these limits were set, 190 of the 617 in the
// engine's own frame: lists that grow to their size and caches that new zombies fill as their
// clips first play, in the level's first seconds (the counts once stood at 123 a tick, then 28,
// then 2.8 with 341 in the engine). The aim is none in the engine's own frame: lower the limits as
// allocations go.
constexpr double kMaxAllocationsPerTick = 2.25;
constexpr std::uint64_t kMaxEngineAllocations = 210;

class TickCounter : public zedline::FrameProbe {
 public:
  void beforeTick() override {
    if (frame_ == kSettleFrames) zedline::testsupport::recordAllocationSites(true);
    before_ = zedline::testsupport::allocations();
  }
  void afterTick() override {
    if (++frame_ > kSettleFrames) counted += zedline::testsupport::allocations() - before_;
  }
  std::uint64_t counted = 0;
  long frames() const { return frame_; }

 private:
  std::uint64_t before_ = 0;
  long frame_ = 0;
};

TEST(FrameAllocations, SteadyPlayOfLevelFourStaysUnderTheLimit) {
  char dir[] = "/tmp/zedline-allocations-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  zedline::Options o = zedline::testsupport::botRun(4, dir);
  o.frames = kSettleFrames + kCountedFrames;
  // The counter sees this executable's allocations at all.
  const std::uint64_t before = zedline::testsupport::allocations();
  std::vector<int> probe;
  probe.reserve(64);
  ASSERT_GE(probe.capacity(), 64u);
  ASSERT_GT(zedline::testsupport::allocations(), before);

  TickCounter counter;
  {
    zedline::GameApp app(o);
    app.setProbe(&counter);
    app.run();
  }
  zedline::testsupport::recordAllocationSites(false);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(counter.frames(), kSettleFrames + kCountedFrames) << "the level ended before the counted frames";
  const zedline::testsupport::AllocationOrigins origins = zedline::testsupport::allocationOrigins();
  ASSERT_EQ(origins.lost, 0u) << "the table of allocating stacks was full";
  // Every counted allocation was seen in a tick (the counter and the stacks agree).
  EXPECT_EQ(origins.engine + origins.game, counter.counted);
  const double perTick = static_cast<double>(counter.counted) / kCountedFrames;
  EXPECT_LE(perTick, kMaxAllocationsPerTick) << counter.counted << " allocations in " << kCountedFrames << " ticks";
  EXPECT_LE(origins.engine, kMaxEngineAllocations) << origins.engine << " of them in the engine's own frame";
  if (testing::Test::HasFailure()) zedline::testsupport::printAllocationSites(stdout, 12, 16);
  zedline::testsupport::clearAllocationSites();
}

}  // namespace
