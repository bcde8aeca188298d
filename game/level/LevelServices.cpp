#include "level/LevelServices.h"

#include <climits>
#include <set>

#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "progress/SavedProgress.h"

namespace level {

namespace {
// Analytics events already recorded in this level: a loss is reported by the game-over screen
// and again by the level's loss sequence, and counts once.
std::set<std::string>& recorded() {
  static std::set<std::string> s;
  return s;
}
}  // namespace

void beginLevel() { recorded().clear(); }

void showLevelEndAdverts() {
  eng::ads::show(eng::ads::Placement::Interstitial);
  eng::ads::hide(eng::ads::Placement::Native);
  eng::ads::show(eng::ads::Placement::WinLoseRectangle);
}

void recordFirstEnvironmentResult(std::string_view suffix) {
  const std::string name = "env1_lvl_" + std::to_string(progress::readCleared(0)) + std::string(suffix);
  if (!recorded().insert(name).second) return;
  eng::analytics::event(name);
}

int readInt(const std::string& key) { return eng::prefs().getInt(key, 0); }
void writeInt(const std::string& key, int value) { eng::prefs().setInt(key, value); }
void addToInt(const std::string& key, int amount) {
  writeInt(key, progress::saturatingAdd(readInt(key), amount, INT_MIN, INT_MAX));
}
float readFloat(const std::string& key) { return eng::prefs().getFloat(key, 0.0f); }
std::string clearedKey(int environment) { return progress::clearedKey(environment); }

void payLevelReward(int environment) { progress::payWin(environment, kCoinsPerWin); }

}  // namespace level
