// The rewarded video's payout: 5 coins on top of the balance and the "GetReward" marker, only
// for a video that was watched to the end.
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Advertising.h"
#include "engine/services/MemoryPrefs.h"
#include "progress/RewardedVideoReward.h"

namespace {

// Each test gets an empty store in memory, so the balance reads as 0 and the marker as empty until
// something is paid.
class RewardedVideo : public ::testing::Test {
 protected:
  RewardedVideo() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::ads::clearCalls();
  }
  ~RewardedVideo() override { eng::ads::clearCalls(); }
  static int coins() { return eng::prefs().getInt("TotalPrice", 0); }
  static std::string marker() { return eng::prefs().getString("GetReward", ""); }
};

// The payout happens within the request here, so the balance can be read straight after it: 37,
// then 42, then 47.
TEST_F(RewardedVideo, EachWatchedVideoAddsFiveCoinsToTheBalance) {
  eng::prefs().setInt("TotalPrice", 37);
  progress::RequestRewardedVideo();
  EXPECT_EQ(coins(), 42);
  EXPECT_EQ(marker(), "true");
  progress::RequestRewardedVideo();
  EXPECT_EQ(coins(), 47);
  EXPECT_EQ(marker(), "true");
}

TEST_F(RewardedVideo, AVideoClosedEarlyPaysNothing) {
  // With the automatic reward off, a request pays nothing by itself, and finishRewardedVideo()
  // decides whether the video was watched to the end.
  eng::ads::setAutoReward(false);
  progress::RequestRewardedVideo();
  EXPECT_EQ(coins(), 0) << "nothing before the video ends";
  ASSERT_TRUE(eng::ads::finishRewardedVideo(false));
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(marker(), "");
  progress::RequestRewardedVideo();
  ASSERT_TRUE(eng::ads::finishRewardedVideo(true));
  // Exactly 5, not 10: the video that was closed early leaves no payout behind for the next one.
  EXPECT_EQ(coins(), 5);
  EXPECT_EQ(marker(), "true");
}

}  // namespace
