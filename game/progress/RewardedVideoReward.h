#pragma once
// The one effect of adverts on saved progress: a rewarded video pays 5 coins.

namespace progress {

/// Coins paid per rewarded video.
inline constexpr int kRewardedVideoCoins = 5;

/// Adds the coins to "TotalPrice", writes "GetReward" = "true" and flushes the store.
void GrantRewardedVideoReward();

/// Asks the advert stand-in for a rewarded video and pays the reward when it calls back.
void RequestRewardedVideo();

}  // namespace progress
