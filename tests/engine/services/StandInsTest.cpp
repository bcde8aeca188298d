// The advert, analytics and device stand-ins: every request is logged and observable, and the
// rewarded video pays through its callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/testkit/TestWorld.h"

namespace {

using eng::ads::Action;
using eng::ads::Call;
using eng::ads::Placement;

class StandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ads::clearCalls();
    eng::analytics::clearEvents();
    eng::device::clearRequests();
  }
  // Clearing the calls also brings back paying at once, so a test that holds rewards cannot affect
  // the next.
  void TearDown() override { SetUp(); }
  eng::TestWorld world;
};

TEST_F(StandIns, AnalyticsEventsAreKeptInOrderAndLogged) {
  eng::analytics::event("env_arina_selected");
  eng::analytics::event("gun_0_selected");
  // The whole list is compared, so an extra or repeated event fails as well as a missing one.
  EXPECT_EQ(eng::analytics::events(), (std::vector<std::string>{"env_arina_selected", "gun_0_selected"}));
  EXPECT_TRUE(world.log().contains("env_arina_selected"));
  eng::analytics::clearEvents();
  EXPECT_TRUE(eng::analytics::events().empty());
}

TEST_F(StandIns, AdvertRequestsAreRecordedAndPlacementsTrackWhatShows) {
  eng::ads::request(Placement::Interstitial);
  eng::ads::show(Placement::Banner);
  eng::ads::show(Placement::PauseRectangle);
  eng::ads::show(Placement::Interstitial);
  eng::ads::hide(Placement::PauseRectangle);
  // All placements share one list, which keeps the order between them. The request for the
  // interstitial is recorded apart from its showing.
  EXPECT_EQ(eng::ads::calls(), (std::vector<Call>{{Action::Request, Placement::Interstitial},
                                                  {Action::Show, Placement::Banner},
                                                  {Action::Show, Placement::PauseRectangle},
                                                  {Action::Show, Placement::Interstitial},
                                                  {Action::Hide, Placement::PauseRectangle}}));
  EXPECT_TRUE(eng::ads::isShowing(Placement::Banner));
  EXPECT_FALSE(eng::ads::isShowing(Placement::PauseRectangle));
  EXPECT_FALSE(eng::ads::isShowing(Placement::Interstitial));  // closes by itself
  EXPECT_TRUE(world.log().contains("Advert: show PauseRectangle"));
  EXPECT_TRUE(world.log().contains("Advert: hide PauseRectangle"));
}

TEST_F(StandIns, RewardedVideoPaysAtOnceByDefault) {
  int rewards = 0;
  eng::ads::requestRewardedVideo([&] { ++rewards; });
  // The callback runs before requestRewardedVideo returns, so no frame has to be stepped.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(eng::ads::calls().back(), (Call{Action::Show, Placement::RewardedVideo}));
  EXPECT_FALSE(eng::ads::rewardedVideoPending());
}

TEST_F(StandIns, HeldRewardedVideoPaysOnlyWhenWatched) {
  // From here a request keeps its callback until finishRewardedVideo is called.
  eng::ads::setAutoReward(false);
  int rewards = 0;
  eng::ads::requestRewardedVideo([&] { ++rewards; });
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(eng::ads::rewardedVideoPending());
  EXPECT_TRUE(eng::ads::finishRewardedVideo(true));
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(eng::ads::finishRewardedVideo(true));  // nothing waits any more
  eng::ads::requestRewardedVideo([&] { ++rewards; });
  // The result says whether a video was waiting, while the argument says whether it was watched.
  // This gives true, yet rewards stays at 1.
  EXPECT_TRUE(eng::ads::finishRewardedVideo(false));
  EXPECT_EQ(rewards, 1);
  eng::ads::clearCalls();
  eng::ads::requestRewardedVideo([&] { ++rewards; });  // clearing restores paying at once
  EXPECT_EQ(rewards, 2);
}

TEST_F(StandIns, ShareStoreAndQuitAreRecordedAndQuitStopsTheEngine) {
  eng::device::share("Play Zedline: https://example.invalid/zedline");
  eng::device::openStorePage("zedline.app");
  EXPECT_FALSE(world.engine().quitRequested());
  // Only a flag is raised on the running engine; the process goes on, which lets the test look at
  // the result.
  eng::device::quit();
  EXPECT_TRUE(world.engine().quitRequested());
  using eng::device::Kind;
  // The three kinds share one ordered list, and a quit is stored with an empty text.
  EXPECT_EQ(eng::device::requests(),
            (std::vector<eng::device::Request>{{Kind::Share, "Play Zedline: https://example.invalid/zedline"},
                                               {Kind::StorePage, "zedline.app"},
                                               {Kind::Quit, ""}}));
  EXPECT_TRUE(world.log().contains("Quit requested"));
}

}  // namespace
