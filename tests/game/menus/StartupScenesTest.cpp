// The start of the game: the loading screen's bar, the advert start-up scene, and the chain from
// the first scene to the main menu through the real scene files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/LoadingBar.h"
#include "menus/StartupServices.h"
#include "menus/loading.h"

namespace {

std::string percent(long value) { return "<size=35>" + std::to_string(value) + "%</size>"; }

class StartupScenes : public ::testing::Test {
 protected:
  StartupScenes() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::time().setScale(1);
    eng::ads::clearCalls();
    eng::analytics::clearEvents();
  }
  ~StartupScenes() override {
    eng::SceneManager::get().reset();
    eng::ads::clearCalls();
    eng::analytics::clearEvents();
  }

  /// Scene loads only record what was asked for; the running scene is cleared as in a real load.
  void recordLoads() {
    eng::SceneManager::get().setSource({[](std::string_view) { return std::string(); },
                                        [this](eng::Scene&, std::string_view name) {
                                          built.emplace_back(name);
                                          return eng::LoadResult{true, {}};
                                        }});
  }

  /// A loading screen, with or without its slider and percentage text; not yet past its first frame.
  void buildLoadingScreen(bool withBar) {
    eng::Scene& s = world.scene();
    auto& o = s.createInactive("Loader");
    auto& screen = o.addComponent<loading>();
    if (withBar) {
      slider.reset(&s.create("Bar").addComponent<eng::Slider>());
      text.reset(&s.create("Percent").addComponent<eng::Text>());
      screen.loadingSlider = slider;
      screen.loadingText = text;
    }
    o.setActive(true);
    started = eng::time().now();
  }

  /// Game time from building the screen until the next scene was built (nothing asked: -1).
  double runUntilActivated(double dt, int maxFrames) {
    if (!world.runUntil([this] { return !built.empty(); }, maxFrames, dt)) return -1;
    return eng::time().now() - started;
  }

  eng::TestWorld world;
  std::vector<std::string> built;
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Text> text;
  double started = 0;
};

TEST(LoadingBarText, PercentageWithoutDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{0, "<size=35>0%</size>"}, Case{0.126f, "<size=35>13%</size>"},
                        Case{0.5f, "<size=35>50%</size>"}, Case{0.994f, "<size=35>99%</size>"},
                        Case{1, "<size=35>100%</size>"}})
    EXPECT_EQ(loadingBarText(c.value), c.text) << c.value;
}

// However fast or slow the load and whatever the frame rate, the next scene activates only once
// the bar is full and the load has reached 0.9, and then without delay.
TEST_F(StartupScenes, TheBarHoldsTheSceneForTenSecondsAndASlowLoadUntilItIsReady) {
  struct Case {
    const char* what;
    int loadFrames;
    double dt;
    double earliest, latest;  // seconds of game time
  };
  const Case cases[] = {
      {"load done in one frame, 50 frames a second", 1, 0.02, 10.0, 10.0 + 3 * 0.02},
      {"load done in one frame, 60 frames a second", 1, 1.0 / 60, 10.0, 10.0 + 3.0 / 60},
      {"load done in 1 s", 50, 0.02, 10.0, 10.0 + 3 * 0.02},
      {"load ready after 18 s", 900, 0.02, 18.0, 18.0 + 3 * 0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recordLoads();
    built.clear();
    world.log().clear();
    eng::SceneManager::get().setAsyncLoadFrames(c.loadFrames);
    buildLoadingScreen(true);
    const double t = runUntilActivated(c.dt, 2000);
    EXPECT_GE(t, c.earliest);
    EXPECT_LE(t, c.latest);
    EXPECT_EQ(built, std::vector<std::string>{"Dare Scene"});
    EXPECT_EQ(world.log().count("Pro :0"), 1);
    eng::SceneManager::get().reset();
  }
}

TEST_F(StartupScenes, TheBarFillsAtATenthPerSecondShowsItsPercentageAndStopsWhenFull) {
  recordLoads();
  eng::SceneManager::get().setAsyncLoadFrames(1000);  // ready after 20 s
  buildLoadingScreen(true);
  world.run(4.2);
  // One frame passes before the bar starts.
  EXPECT_NEAR(slider->value(), 0.1 * (4.2 - 0.02), 0.003);
  EXPECT_EQ(text->text, percent(std::lround(slider->value() * 100)));
  world.run(6.0);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_EQ(text->text, percent(100));
  world.run(6.0);  // 16 s: full for six seconds, the load still not ready
  EXPECT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(text->text, percent(100));
  EXPECT_TRUE(built.empty());
}

TEST_F(StartupScenes, WithoutABarTheSceneActivatesAsSoonAsItHasLoaded) {
  recordLoads();
  buildLoadingScreen(false);
  const double t = runUntilActivated(0.02, 50);
  EXPECT_GT(t, 0);
  EXPECT_LE(t, 4 * 0.02);
  EXPECT_EQ(built, std::vector<std::string>{"Dare Scene"});
}

TEST_F(StartupScenes, TheAdvertStartupAsksForTheAdvertsAndAnalyticsThenOpensTheMainMenu) {
  recordLoads();
  world.scene().create("Services").addComponent<StartupServices>();
  world.step();
  using eng::ads::Action;
  using eng::ads::Placement;
  const auto& calls = eng::ads::calls();
  for (Placement p : {Placement::Banner, Placement::Interstitial, Placement::Native, Placement::Rectangle})
    EXPECT_NE(std::find(calls.begin(), calls.end(), eng::ads::Call{Action::Request, p}), calls.end())
        << eng::ads::name(p);
  EXPECT_TRUE(eng::ads::isShowing(Placement::Banner));
  EXPECT_EQ(eng::analytics::events(), std::vector<std::string>{"game_start"});
  EXPECT_TRUE(world.log().contains("Advert: request Interstitial"));
  EXPECT_TRUE(world.log().contains("Analytics event: game_start"));
  EXPECT_EQ(built, std::vector<std::string>{"MainMenu"});
  world.step(5);
  EXPECT_EQ(built.size(), 1u) << "the start-up runs once";
}

// The shipped scene files: a plain start goes from the first scene of the build list through the
// advert start-up to the main menu, and the loading screen's bar is wired to its slider.
TEST_F(StartupScenes, TheFirstSceneReachesTheMainMenuThroughTheAdvertStartup) {
  eng::SceneManager& scenes = eng::SceneManager::get();
  scenes.loadScene(0);
  world.step();
  ASSERT_EQ(scenes.activeSceneName(), "Loading");
  auto screens = world.scene().findObjectsOfType<loading>();
  ASSERT_EQ(screens.size(), 1u);
  ASSERT_TRUE(screens[0]->loadingSlider);
  ASSERT_TRUE(screens[0]->loadingText);
  EXPECT_TRUE(screens[0]->loadingSlider->fillRect) << "the slider has its \"Fill Area/Fill\"";
  const eng::Ref<eng::Slider> bar = screens[0]->loadingSlider;

  world.run(9.9, 1.0 / 60);
  EXPECT_EQ(scenes.activeSceneName(), "Loading");
  EXPECT_GT(bar->value(), 0.95f);
  ASSERT_TRUE(world.runUntil([&] { return scenes.activeSceneName() == "Dare Scene"; }, 30, 1.0 / 60));
  ASSERT_TRUE(world.runUntil([&] { return scenes.activeSceneName() == "MainMenu"; }, 3, 1.0 / 60));
  EXPECT_EQ(eng::analytics::events(), std::vector<std::string>{"game_start"});
  EXPECT_TRUE(eng::ads::isShowing(eng::ads::Placement::Banner));
  world.step(10, 1.0 / 60);
  EXPECT_EQ(scenes.activeSceneName(), "MainMenu");
  for (const auto& line : world.log().lines()) EXPECT_NE(line.level, eng::log::Level::Error) << line.text;
}

}  // namespace
