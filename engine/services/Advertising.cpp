/*
 * Logs each advert request and appends it to a single state object that the whole process shares.
 * Requests, shows and hides all pass through record, and the queries read the same state back. A
 * rewarded video either pays inside the call or parks its callback there until finishRewardedVideo
 * settles it.
 */
#include "engine/services/Advertising.h"

#include <set>

#include "engine/core/Log.h"

namespace eng::ads {

namespace {

struct State {
  std::vector<Call> calls;
  std::set<Placement> showing;
  std::function<void()> pendingReward;
  bool pending = false;
  bool autoReward = true;
};

State& state() {
  static State s;
  return s;
}

bool staysOnScreen(Placement p) { return p != Placement::Interstitial && p != Placement::RewardedVideo; }

void record(Action a, Placement p) {
  // Indexed by the enum's value, so the order must match Action: Show is 1 and gives "show".
  static constexpr std::string_view kActions[] = {"request", "show", "hide"};
  log::infof("Advert: {} {}", kActions[static_cast<int>(a)], name(p));
  state().calls.push_back({a, p});
}

}  // namespace

std::string_view name(Placement p) {
  switch (p) {
    case Placement::Banner: return "Banner";
    case Placement::Native: return "Native";
    case Placement::Rectangle: return "Rectangle";
    case Placement::PauseRectangle: return "PauseRectangle";
    case Placement::WinLoseRectangle: return "WinLoseRectangle";
    case Placement::Interstitial: return "Interstitial";
    case Placement::RewardedVideo: return "RewardedVideo";
  }
  return "Unknown";
}

void request(Placement p) { record(Action::Request, p); }

void show(Placement p) {
  record(Action::Show, p);
  if (staysOnScreen(p)) state().showing.insert(p);
}

void hide(Placement p) {
  record(Action::Hide, p);
  state().showing.erase(p);
}

bool isShowing(Placement p) { return state().showing.count(p) != 0; }

void requestRewardedVideo(std::function<void()> onReward) {
  record(Action::Show, Placement::RewardedVideo);
  State& s = state();
  if (s.autoReward) {
    if (onReward) onReward();
    return;
  }
  if (s.pending) log::warn("Advert: a rewarded video was still waiting; it is replaced");
  s.pendingReward = std::move(onReward);
  // A flag of its own, because onReward may be empty and such a video still counts as waiting.
  s.pending = true;
}

void setAutoReward(bool on) { state().autoReward = on; }

bool finishRewardedVideo(bool watched) {
  State& s = state();
  if (!s.pending) return false;
  // The callback is taken out and the waiting state cleared before it runs, so a reward that
  // requests another video does not have that new request wiped.
  auto reward = std::move(s.pendingReward);
  s.pendingReward = nullptr;
  s.pending = false;
  log::infof("Advert: rewarded video {}", watched ? "watched" : "closed early");
  if (watched && reward) reward();
  return true;
}

bool rewardedVideoPending() { return state().pending; }

const std::vector<Call>& calls() { return state().calls; }

void clearCalls() { state() = State{}; }

}  // namespace eng::ads
