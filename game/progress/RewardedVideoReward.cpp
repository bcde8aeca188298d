/*
 * Requests a rewarded video and, in its callback, adds the coins and the "GetReward" flag in one
 * transaction, then flushes the store.
 */
#include "progress/RewardedVideoReward.h"

#include "engine/services/Advertising.h"
#include "engine/services/Prefs.h"
#include "progress/SavedProgress.h"

namespace progress {

void GrantRewardedVideoReward() {
  eng::Prefs& p = eng::prefs();
  p.transaction([&] {
    addCoins(kRewardedVideoCoins);
    p.setString("GetReward", "true");
  });
  p.flush();
}

void RequestRewardedVideo() { eng::ads::requestRewardedVideo([] { GrantRewardedVideoReward(); }); }

}  // namespace progress
