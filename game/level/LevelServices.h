#pragma once
// The level's requests to the outside services (adverts, analytics, scene loads, saved values),
// gathered so each request reads the same everywhere it is made.
#include <string>
#include <string_view>

namespace level {

/// Called when a level starts: forgets which analytics events this level already recorded.
void beginLevel();

/// Shown when a level ends (won, lost or the bonus clock ran out): interstitial shown, native
/// hidden, win/lose rectangle shown.
void showLevelEndAdverts();
/// The analytics event of a finished level in the first environment: "env1_lvl_" + cleared + suffix.
void recordFirstEnvironmentResult(std::string_view suffix);
/// Integer and float preference reads and writes with the store's defaults.
int readInt(const std::string& key);
void writeInt(const std::string& key, int value);
/// Adds without overflowing: the sum stops at the ends of int.
void addToInt(const std::string& key, int amount);
float readFloat(const std::string& key);
/// Key of an environment's cleared-level count: "Env" + environment + "LevelCleared".
std::string clearedKey(int environment);
/// One won level: +1 cleared level in the environment and +10 coins, in one transaction.
void payLevelReward(int environment);
/// Coins paid for a won level.
inline constexpr int kCoinsPerWin = 10;

}  // namespace level
