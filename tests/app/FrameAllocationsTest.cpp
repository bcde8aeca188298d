// Heap allocations of the engine's frame in steady play: the autoplay bot plays level 4 headless
// and the engine ticks after the level has settled are counted (a count, not a time: it does not
// depend on the machine). The bot's own work before each tick is not counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "tests/app/BotRun.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr long kSettleFrames = 60;
constexpr long kCountedFrames = 300;
// These ticks allocated about 28 times each when this limit was set (game behaviours included;
// the whole level's steady play allocated 123 times a tick before the frame's lists kept their
// storage). The aim is none in the engine's own frame: lower the limit as allocations go.
constexpr double kMaxAllocationsPerTick = 30;

class TickCounter : public zedline::FrameProbe {
 public:
  void beforeTick() override { before_ = zedline::testsupport::allocations(); }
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
  std::filesystem::remove_all(dir);
  ASSERT_EQ(counter.frames(), kSettleFrames + kCountedFrames) << "the level ended before the counted frames";
  const double perTick = static_cast<double>(counter.counted) / kCountedFrames;
  EXPECT_LE(perTick, kMaxAllocationsPerTick) << counter.counted << " allocations in " << kCountedFrames << " ticks";
}

}  // namespace
