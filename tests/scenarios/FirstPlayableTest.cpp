// "MilitaryMobile 1" played for real: the zedline executable runs as a child process (the bot,
// the on-disk store, record and replay, the window's screenshot), and one level runs in this
// process without the bot to watch the loss on its panels.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SqlitePrefs.h"
#include "engine/testkit/TestWorld.h"
#include "tests/support/ChildRun.h"
#include "tests/support/PlayWorld.h"
#include "hud/ControlsOverlay.h"
#include "level/GameControllerScript.h"
#include "menus/MainMenuControllerScript.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ChildRun;
using testsupport::zedline;

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/zedline-scenario-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::string arg() const { return "'" + path_.string() + "'"; }

 private:
  fs::path path_;
};

std::string hashOf(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex("world hash: ([0-9a-f]{16})")) ? m[1].str() : std::string();
}

// The summary lines of a run, without their real-time figures.
std::string summaryOf(const std::string& out) {
  static const std::regex line(R"(^level .*$)", std::regex::multiline);
  static const std::regex real(R"([0-9.]+ s real)");
  std::string lines;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    lines += std::regex_replace(it->str(), real, "") + "\n";
  return lines;
}

TEST(FirstPlayable, TheBotWinsLevelZeroAndEachWinIsOnDiskAfterTheProcessEnds) {
  TempDir data;
  const std::string args = "--headless --autoplay --env 0 --level 0 --seed 1 --data-dir " + data.arg();
  ChildRun first = zedline(args);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_TRUE(std::regex_search(first.out, std::regex(R"(level 0 env 0: won, kills 3 / 3, headshots \d+, [0-9.]+ s simulated, [0-9.]+ s real, coins 10, cleared 1\n)")))
      << first.out;

  // The store is read back by a fresh opener after the process is gone; a second win adds to it.
  ChildRun second = zedline(args);
  ASSERT_EQ(second.status, 0) << second.out;
  auto store = eng::SqlitePrefs::open(data.path() / "prefs.sqlite3");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->integrityCheck(), "ok");
  EXPECT_EQ(store->getInt("Env0LevelCleared"), 2);
  EXPECT_EQ(store->getInt("TotalPrice"), 20);
  EXPECT_FALSE(store->hasKey("Env1LevelCleared"));
}

TEST(FirstPlayable, ARecordedRunReplaysToTheSameWorldHash) {
  TempDir data;
  const std::string tape = "'" + (data.path() / "run.tape").string() + "'";
  ChildRun recorded = zedline("--headless --autoplay --env 0 --level 1 --seed 7 --data-dir " + data.arg() + "/a --record " + tape);
  ASSERT_EQ(recorded.status, 0) << recorded.out;
  ChildRun replayed = zedline("--headless --env 0 --level 1 --seed 7 --data-dir " + data.arg() + "/b --replay " + tape);
  EXPECT_EQ(replayed.status, 0) << replayed.out;
  ASSERT_FALSE(hashOf(recorded.out).empty()) << recorded.out;
  EXPECT_EQ(hashOf(replayed.out), hashOf(recorded.out));
  // The replay watches the level too: the same summary, bar the real time.
  EXPECT_EQ(summaryOf(replayed.out), summaryOf(recorded.out));
  EXPECT_NE(summaryOf(recorded.out).find("level 1 env 0: won"), std::string::npos) << recorded.out;
}

TEST(FirstPlayable, TheDemoSceneStillRunsHeadless) {
  TempDir data;
  ChildRun r = zedline("--headless --scene Demo --frames 30 --data-dir " + data.arg());
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(FirstPlayable, BadLevelsStopWithAMessageAndStatusTwo) {
  TempDir data;
  // Environments 2, 3 and 7 sit on a menu, the gun selection and the demo in the build list.
  for (const char* args : {"--headless --env 0 --level 41", "--headless --env 9 --level 0", "--headless --scene 'No Such Scene'",
                           "--headless --env 2 --frames 600", "--headless --env 3 --level 1 --frames 600",
                           "--headless --env 7 --frames 600"}) {
    ChildRun r = zedline(std::string(args) + " --data-dir " + data.arg());
    EXPECT_EQ(r.status, 2) << args;
  }
}

struct Image {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  std::array<int, 3> at(float fx, float fy) const {
    const int x = static_cast<int>(fx * static_cast<float>(w)), y = static_cast<int>(fy * static_cast<float>(h));
    const unsigned char* p = px.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2]};
  }
};

TEST(FirstPlayable, TheFirstLevelsScreenshotShowsTheHudOverTheBase) {
  TempDir data;
  const fs::path png = data.path() / "level0.png";
  ChildRun r = zedline("--env 0 --level 0 --seed 1 --frames 60 --resolution 640x360 --data-dir " + data.arg() +
                  " --screenshot '" + png.string() + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  Image img;
  int n = 0;
  img.px.reset(stbi_load(png.c_str(), &img.w, &img.h, &n, 4));
  ASSERT_NE(img.px, nullptr);
  ASSERT_EQ(img.w, 640);
  ASSERT_EQ(img.h, 360);

  // The health bar's red fill along the top left.
  for (float fx : {0.18f, 0.23f, 0.28f}) {
    const auto c = img.at(fx, 0.047f);
    EXPECT_GT(c[0], 150) << fx;
    EXPECT_LT(c[1], 80) << fx;
  }
  // The pause button at the top right: a dark disc with two light bars.
  const auto disc = img.at(0.945f, 0.035f);
  EXPECT_LT(disc[0] + disc[1] + disc[2], 200);
  int light = 0;
  for (float fx = 0.945f; fx < 0.975f; fx += 0.002f) {
    const auto c = img.at(fx, 0.06f);
    light += c[0] > 200 && c[1] > 200 && c[2] > 200;
  }
  EXPECT_GE(light, 2);
  // The base fills the lower half with shaded geometry: many colours, no flat clear colour.
  std::set<int> colours;
  for (float fy = 0.55f; fy < 0.95f; fy += 0.05f)
    for (float fx = 0.05f; fx < 0.95f; fx += 0.05f) {
      const auto c = img.at(fx, fy);
      colours.insert((c[0] / 8) << 10 | (c[1] / 8) << 5 | (c[2] / 8));
    }
  EXPECT_GT(colours.size(), 12u);
}

// Level 2 brings a horde over the north wall to a player who stands still.
TEST(FirstPlayable, WithoutTheBotTheHordeWinsTheLevelFailedPanelShowsAndNoKeyChanges) {
  eng::TestWorld world;
  testsupport::addPlaySystems(world);

  auto owned = std::make_unique<eng::MemoryPrefs>();
  eng::MemoryPrefs* store = owned.get();
  store->setInt("Env0LevelCleared", 3);
  store->setInt("TotalPrice", 42);
  store->setInt("Weapon1", 1);
  // A player who has seen the controls card (its first showing writes the flag).
  store->setInt(ControlsOverlay::kSeenKey, 1);
  auto previous = eng::setPrefs(std::move(owned));

  MainMenuControllerScript::GameEnviroment = 0;
  MainMenuControllerScript::SelectedLevel = 2;
  const eng::LoadResult loaded = eng::SceneManager::get().loadNow("MilitaryMobile 1");
  ASSERT_TRUE(loaded.ok) << loaded.error;

  eng::SceneObject* hud = world.scene().find("Vantor FPS UI/Level HUD");
  ASSERT_NE(hud, nullptr);
  eng::Transform* panel = hud->transform().find("Level Failed");
  ASSERT_NE(panel, nullptr);
  eng::SceneObject* failed = &panel->object();
  EXPECT_FALSE(failed->activeInHierarchy());
  const bool shown = world.runUntil([&] { return failed->activeInHierarchy(); }, 300 * 50, 1.0 / 50);
  ASSERT_TRUE(shown) << "no loss after 300 s";
  auto* gc = GameControllerScript::instance.get();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->ending(), GameControllerScript::Ending::Lost);
  EXPECT_EQ(eng::time().scale(), 0);

  EXPECT_EQ(store->size(), 4u);
  EXPECT_EQ(store->getInt("Env0LevelCleared"), 3);
  EXPECT_EQ(store->getInt("TotalPrice"), 42);
  EXPECT_EQ(store->getInt("Weapon1"), 1);

  eng::time().setScale(1);
  eng::setPrefs(std::move(previous));
  eng::input().reset();
}

}  // namespace
