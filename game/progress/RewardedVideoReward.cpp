#include "progress/RewardedVideoReward.h"

#include "engine/services/Advertising.h"
#include "engine/services/Prefs.h"

namespace progress {

void GrantRewardedVideoReward() {
  eng::Prefs& p = eng::prefs();
  p.setInt("TotalPrice", p.getInt("TotalPrice", 0) + kRewardedVideoCoins);
  p.setString("GetReward", "true");
  p.flush();
}

void RequestRewardedVideo() { eng::ads::requestRewardedVideo([] { GrantRewardedVideoReward(); }); }

}  // namespace progress
