// The wave levels and the dogs of "MilitaryMobile 1" played by the bot in the zedline executable:
// the level is won only after its last wave, the panel says so, and every enemy that counted
// itself (wave zombies and dogs) is among the kills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/ChildRun.h"

namespace {

using GameRun = testsupport::ChildRun;

GameRun play(int level, int seed) {
  char dir[] = "/tmp/zedline-waves-XXXXXX";
  const std::string data = mkdtemp(dir);
  GameRun r = testsupport::zedline("--headless --autoplay --env 0 --level " + std::to_string(level) + " --seed " +
                                       std::to_string(seed) + " --data-dir '" + data + "'",
                                   testsupport::ChildLog::Kept);
  std::filesystem::remove_all(data);
  return r;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(WaveLevels, TheBotSurvivesEveryWaveAndOnlyThenWins) {
  struct Case {
    int level;
    int kills;  // every wave member, and the dogs
  };
  for (const Case& c : {Case{10, 4 + 6 + 9}, Case{20, 5 + 7 + 10 + 2}}) {
    SCOPED_TRACE(c.level);
    const GameRun r = play(c.level, 1);
    EXPECT_EQ(r.status, 0);
    const std::string kills = std::to_string(c.kills);
    EXPECT_TRUE(std::regex_search(r.out, std::regex("level " + std::to_string(c.level) + " env 0: won, kills " + kills +
                                                    " / " + kills)))
        << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    EXPECT_EQ(count(r.out, "WavesHUD: All waves Survived !"), 1u);
    EXPECT_EQ(count(r.out, "Waves Finished!!!"), 1u);
    for (int w = 1; w <= 3; ++w) EXPECT_EQ(count(r.out, "WavesHUD: Wave " + std::to_string(w) + "\n"), 1u) << w;
    // The win comes after the last wave's panel, not in a pause between waves.
    EXPECT_LT(r.out.find("Waves Finished!!!"), r.out.find(": won"));
  }
}

TEST(WaveLevels, DogsAloneAreCountedAndKilled) {
  const GameRun r = play(30, 2);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("level 30 env 0: won, kills 4 / 4"), std::string::npos) << r.out;
}

}  // namespace
