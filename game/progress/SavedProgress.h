#pragma once
// The saved counts of progress: the coin balance and each environment's cleared levels. Reads
// clamp what the store holds to the range the game can reach (a damaged or edited store may hold
// anything), and additions saturate at the top of that range.
#include <string>

namespace progress {

/// Highest coin balance kept; more coins are not added.
inline constexpr int kMaxCoins = 999999999;
/// Levels of one environment; the cleared count never exceeds it.
inline constexpr int kLevelsPerEnvironment = 41;

/// Key of the coin balance.
inline constexpr const char* kCoinsKey = "TotalPrice";
/// Key of an environment's cleared-level count: "Env" + environment + "LevelCleared".
std::string clearedKey(int environment);

/// a + b kept within [lo, hi], without overflowing on the way.
int saturatingAdd(int a, int b, int lo, int hi);

/// The coin balance, 0 to kMaxCoins.
int readCoins();
/// Adds (or, with a negative amount, takes) coins; the balance stays within 0 to kMaxCoins.
void addCoins(int amount);
/// Cleared levels of the environment, 0 to kLevelsPerEnvironment.
int readCleared(int environment);
/// One won level: +1 cleared level in the environment and `coins` coins, in one transaction.
void payWin(int environment, int coins);

}  // namespace progress
