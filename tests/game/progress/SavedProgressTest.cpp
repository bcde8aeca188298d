// Saved counts read from a store that may hold anything: a win or a reward never overflows, and a
// balance or cleared count out of the game's range reads as its nearest end.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/services/MemoryPrefs.h"
#include "level/LevelServices.h"
#include "progress/RewardedVideoReward.h"
#include "progress/SavedProgress.h"

namespace {

struct Stored {
  const char* name;
  int coins, cleared;         // as the store holds them
  int readCoins, readCleared;  // as the game reads them
  // A win adds 10 coins and one cleared level to the values as read, not as stored: -50 coins read
  // as 0 and become 10, not -40.
  int coinsAfterWin, clearedAfterWin;
};

// Each case runs on its own store and puts the previous one back at the end. The checks are of the
// kind that carries on after a failure, so the store is restored even then. In the last row, 3
// below the top plus 10 stops at kMaxCoins.
TEST(SavedProgress, CountsAreClampedOnReadAndAWinSaturates) {
  const Stored cases[] = {
      {"ordinary", 37, 3, 37, 3, 47, 4},
      {"negative", -50, -3, 0, 0, 10, 1},
      {"near the int limit", INT_MAX - 5, INT_MAX, progress::kMaxCoins, progress::kLevelsPerEnvironment,
       progress::kMaxCoins, progress::kLevelsPerEnvironment},
      {"most negative", INT_MIN, INT_MIN, 0, 0, 10, 1},
      {"just under the top", progress::kMaxCoins - 3, progress::kLevelsPerEnvironment - 1, progress::kMaxCoins - 3,
       progress::kLevelsPerEnvironment - 1, progress::kMaxCoins, progress::kLevelsPerEnvironment},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.name);
    auto previous = eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::prefs().setInt("TotalPrice", c.coins);
    // The environment's number is part of the key, so this must match the 2 passed to
    // readCleared() and payLevelReward().
    eng::prefs().setInt("Env2LevelCleared", c.cleared);
    EXPECT_EQ(progress::readCoins(), c.readCoins);
    EXPECT_EQ(progress::readCleared(2), c.readCleared);
    level::payLevelReward(2);
    EXPECT_EQ(eng::prefs().getInt("TotalPrice"), c.coinsAfterWin);
    EXPECT_EQ(eng::prefs().getInt("Env2LevelCleared"), c.clearedAfterWin);
    eng::setPrefs(std::move(previous));
  }
}

// The last two arguments are the lowest and highest result allowed: 5 - 10 would be -5 and gives
// 0, while 5 + 10 fits and gives 15.
TEST(SavedProgress, AddsSaturateInsteadOfWrapping) {
  EXPECT_EQ(progress::saturatingAdd(INT_MAX, 10, INT_MIN, INT_MAX), INT_MAX);
  EXPECT_EQ(progress::saturatingAdd(INT_MIN, -10, INT_MIN, INT_MAX), INT_MIN);
  EXPECT_EQ(progress::saturatingAdd(5, -10, 0, 100), 0);
  EXPECT_EQ(progress::saturatingAdd(5, 10, 0, 100), 15);
  auto previous = eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  eng::prefs().setInt("TotalPrice", progress::kMaxCoins - 2);
  // The reward of 5 on a balance 2 below the top stops at the top.
  progress::GrantRewardedVideoReward();
  EXPECT_EQ(eng::prefs().getInt("TotalPrice"), progress::kMaxCoins);
  eng::prefs().setInt("k", INT_MAX - 1);
  // This add is held only by the range of int, not by the coin limit.
  level::addToInt("k", 10);
  EXPECT_EQ(eng::prefs().getInt("k"), INT_MAX);
  eng::setPrefs(std::move(previous));
}

}  // namespace
