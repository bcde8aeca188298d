#pragma once
// Stand-in for the advert networks: every request is logged and kept in order for tests, and a
// rewarded video pays out through its callback.
#include <functional>
#include <string_view>
#include <vector>

namespace eng::ads {

enum class Placement { Banner, Native, Rectangle, PauseRectangle, WinLoseRectangle, Interstitial, RewardedVideo };
enum class Action { Request, Show, Hide };

/// One request the game made.
struct Call {
  Action action;
  Placement placement;
  bool operator==(const Call&) const = default;
};

/// The placement's name as logged ("Banner", "PauseRectangle", ...).
std::string_view name(Placement p);
/// Asks the network to fetch an advert for p ahead of showing it.
void request(Placement p);
void show(Placement p);
void hide(Placement p);
/// True from show to hide for banners, native adverts and rectangles; interstitials and videos
/// close by themselves.
bool isShowing(Placement p);

/// Shows a rewarded video; onReward runs once the video has been watched to the end.
void requestRewardedVideo(std::function<void()> onReward);
/// On (the default): videos count as watched at once. Off: they wait for finishRewardedVideo.
void setAutoReward(bool on);
/// Ends the waiting video: watched runs its reward, otherwise it is dropped. False when no video waits.
bool finishRewardedVideo(bool watched);
/// True while a video waits for finishRewardedVideo.
bool rewardedVideoPending();

/// Every request since the last clear, oldest first.
const std::vector<Call>& calls();
/// Forgets the requests, what is showing and a waiting video; rewards are paid at once again.
void clearCalls();

}  // namespace eng::ads
