/*
 * Keeps the coin balance and cleared-level counts in the preference store, with no copy in memory.
 * Each addition starts from the clamped read, so a stored value outside the range is brought back
 * into it by the next write.
 */
#include "progress/SavedProgress.h"

#include <algorithm>
#include <cstdint>

#include "engine/services/Prefs.h"

namespace progress {

namespace {
int readClamped(const std::string& key, int hi) { return std::clamp(eng::prefs().getInt(key, 0), 0, hi); }
}  // namespace

std::string clearedKey(int environment) { return "Env" + std::to_string(environment) + "LevelCleared"; }

int saturatingAdd(int a, int b, int lo, int hi) {
  // Added in 64 bits because the sum of two ints may not fit in one. With coins, 999999990 + 20 is
  // then cut to 999999999.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, lo, hi));
}

int readCoins() { return readClamped(kCoinsKey, kMaxCoins); }

void addCoins(int amount) { eng::prefs().setInt(kCoinsKey, saturatingAdd(readCoins(), amount, 0, kMaxCoins)); }

int readCleared(int environment) { return readClamped(clearedKey(environment), kLevelsPerEnvironment); }

void payWin(int environment, int coins) {
  eng::prefs().transaction([&] {
    eng::prefs().setInt(clearedKey(environment), saturatingAdd(readCleared(environment), 1, 0, kLevelsPerEnvironment));
    addCoins(coins);
  });
}

}  // namespace progress
