// The second environment on its real scene: how many enemies each level switches on from the
// town's pool, the one layout, restart and next by name, and the bot's wins kept on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SqlitePrefs.h"
#include "engine/testkit/TestWorld.h"
#include "tests/support/ChildRun.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/PlayWorld.h"
#include "level/GameControllerScript.h"
#include "level/Timer.h"
#include "menus/LevelButtonScript.h"
#include "menus/MainMenuControllerScript.h"
#include "level/SaveUIController.h"
#include "player/Flashlight.h"
#include "player/VantorFPSController.h"
#include "shooterai/Turret.h"
#include "world/SaveSlotsHelper.h"

namespace {

namespace fs = std::filesystem;

class NightScene : public ::testing::Test {
 protected:
  NightScene() {
    testsupport::addPlaySystems(world);
    previous = eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::prefs().setInt("Weapon1", 1);
    eng::time().setScale(1);
  }
  ~NightScene() override {
    eng::SceneManager::get().reset();
    eng::time().setScale(1);
    eng::setPrefs(std::move(previous));
    MainMenuControllerScript::GameEnviroment = 0;
    MainMenuControllerScript::SelectedLevel = 0;
    LevelButtonScript::bonusLvlInt = 0;
    eng::input().reset();
  }
  GameControllerScript& play(int level, bool bonus = false) {
    MainMenuControllerScript::GameEnviroment = 1;
    MainMenuControllerScript::SelectedLevel = level;
    LevelButtonScript::bonusLvlInt = bonus ? 1 : 0;
    const eng::LoadResult loaded = eng::SceneManager::get().loadNow("Night_scene");
    EXPECT_TRUE(loaded.ok) << loaded.error;
    world.step(3);
    return *GameControllerScript::instance.get();
  }

  eng::TestWorld world;
  std::unique_ptr<eng::Prefs> previous;
};

TEST_F(NightScene, EachLevelSwitchesOnARandomSetOfTheTownsPoolInItsOneLayout) {
  struct Case {
    int level;
    std::size_t least, most;  // the drawn count: n to 1.5 n (exclusive), n = L capped at 15, + 2 up to 3
  };
  const Case cases[] = {{0, 2, 2}, {3, 5, 6}, {4, 4, 5}, {20, 15, 21}, {40, 15, 21}};
  for (const Case& c : cases) {
    GameControllerScript& gc = play(c.level, true);
    EXPECT_TRUE(gc.Streets);
    EXPECT_FALSE(gc.Area51);
    EXPECT_GE(gc.EnemiesSelected.size(), c.least) << "level " << c.level;
    EXPECT_LE(gc.EnemiesSelected.size(), c.most) << "level " << c.level;
    for (const auto& e : gc.EnemiesSelected) EXPECT_TRUE(e && e->activeInHierarchy());
    eng::SceneObject* layout = world.scene().find("Streets/Levels/Level 1");
    ASSERT_NE(layout, nullptr) << "layout 0 is on at level " << c.level;
    EXPECT_EQ(gc.object().getComponent<Timer>(), nullptr) << "the town has no bonus round";
    world.run(2.2);
    // The drawn pool and the fenced yard's turret, which wakes with the layout and counts itself.
    const eng::Transform* turret = layout->transform().find("Fixed/Yard Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_TRUE(turret->object().activeInHierarchy());
    EXPECT_NE(turret->object().getComponent<Turret>(), nullptr);
    EXPECT_EQ(gc.TotalEnemies, static_cast<int>(gc.EnemiesSelected.size()) + 1) << "level " << c.level;
  }
}

TEST_F(NightScene, RestartAndNextLoadTheTownByNameAndTheFlashlightLightsTheWay) {
  GameControllerScript& gc = play(5);
  auto* flashlight = world.scene().findObjectOfType<Flashlight>();
  ASSERT_NE(flashlight, nullptr);
  ASSERT_TRUE(flashlight->Beam);
  EXPECT_TRUE(flashlight->isOn);
  EXPECT_TRUE(flashlight->Beam->isActiveAndEnabled());
  flashlight->Toggle();
  EXPECT_FALSE(flashlight->Beam->isActiveAndEnabled());
  int locals = 0;
  for (eng::Light* l : eng::Light::enabled()) locals += l->isLocal() ? 1 : 0;
  EXPECT_GE(locals, 16) << "street lamps, porch lights, the canopy and headlights";

  std::vector<std::string> loads;
  eng::SceneManager::get().setSource({[](std::string_view) { return std::string(); },
                                      [&](eng::Scene&, std::string_view name) {
                                        loads.emplace_back(name);
                                        return eng::LoadResult{true, {}};
                                      }});
  gc.OnClickRestart();
  world.step(3);
  EXPECT_EQ(loads, std::vector<std::string>{"Night_scene"});
  EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 5);
}

// The town drawn into a small hidden window (one for the suite: contexts are slow to make on a
// software rasteriser); tests skip where no OpenGL context can be made.
class NightSceneDrawn : public NightScene {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;
  static void SetUpTestSuite() { window() = testsupport::openHiddenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { window().reset(); }
  static std::unique_ptr<eng::Window>& window() {
    static std::unique_ptr<eng::Window> w;
    return w;
  }
  void SetUp() override {
    if (!window()) GTEST_SKIP() << "No OpenGL 3.3 / ES 3.0 context on this machine (SDL_VIDEODRIVER=offscreen needs Mesa)";
    render = &world.engine().addSystem<eng::RenderSystem>(window().get());
  }
  eng::RenderSystem* render = nullptr;
};

// The flashlight lights what the player faces: the street a few metres ahead, inside the beam, is
// brighter with it on than off in the same frame (time stands still between the two).
TEST_F(NightSceneDrawn, TheFlashlightLightsTheStreetAheadOfThePlayer) {
  constexpr float kAhead = 7;  // metres along the ground: inside the beam's cone and reach
  play(5);
  auto* flashlight = world.scene().findObjectOfType<Flashlight>();
  ASSERT_NE(flashlight, nullptr);
  eng::time().setScale(0);
  const eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  const eng::Vec3 eye = cam->transform().position();
  const eng::Vec3 forward = cam->transform().forward();
  const eng::Vec3 ahead = glm::normalize(eng::Vec3(forward.x, 0, forward.z));
  eng::RayHit ground;
  ASSERT_TRUE(eng::physics::raycast(eye + ahead * kAhead, {0, -1, 0}, ground, 10, eng::physics::kDefaultRaycastLayers, false));
  const eng::Vec3 s = cam->worldToScreenPoint(ground.point);
  auto brightness = [&](bool on) {
    flashlight->SetOn(on);
    world.step();
    const eng::Pixel p = render->pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    return p.r + p.g + p.b;
  };
  const int off = brightness(false), on = brightness(true);
  EXPECT_GT(on, off + 20) << "the street " << kAhead << " m ahead at pixel (" << s.x << ", " << s.y << ")";
  EXPECT_EQ(brightness(false), off) << "switched off again, the same frame as before";
}

using testsupport::ChildRun;
using testsupport::zedline;

// The save point at the crossing saves the town into a slot through the save screen, a fresh start
// of the level puts the player back there, and the pause key stays the level's: its pause panel
// comes up over the HUD, and the save screen's menu does not open beside it.
TEST_F(NightScene, TheCrossingsSavePointSavesTheTownAndThePauseKeyStaysTheLevels) {
  play(3);
  VantorFPSController& player = *VantorFPSController::Instance.get();
  player.transform().setPosition({-8, 0, -8});
  world.step(5);
  auto tap = [&](eng::Key k) {
    eng::input().setKey(k, true);
    world.step();
    eng::input().setKey(k, false);
    world.step();
  };
  tap(eng::Key::F);
  SaveUIController* menu = SaveUIController::Instance.get();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isOpen) << "interact in the save point opens the save screen";
  eng::SceneObject* screen = world.scene().find("Save Menu/Save Screen");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->activeInHierarchy());
  SaveSlotsHelper* slot = nullptr;
  for (SaveSlotsHelper* s : world.scene().findObjectsOfType<SaveSlotsHelper>(true))
    if (s->SlotKey == "Slot1") slot = s;
  ASSERT_NE(slot, nullptr);
  slot->SaveSlot();
  EXPECT_EQ(eng::prefs().getString("Slot1_LoadedScene"), "Night_scene");
  EXPECT_EQ(eng::prefs().getString("Slot1_ProgressMsg"), "At the crossing");
  EXPECT_EQ(eng::prefs().getString("LastSavedKey"), "Slot1");
  menu->CloseGameplayUI();
  EXPECT_EQ(eng::time().scale(), 1);

  player.transform().setPosition({0, 0, -30});
  world.step(5);
  tap(eng::Key::Escape);
  eng::SceneObject* pausePanel = world.scene().find("Vantor FPS UI/Level HUD/Pause Panel");
  ASSERT_NE(pausePanel, nullptr);
  EXPECT_TRUE(pausePanel->activeInHierarchy()) << "the level's pause panel shows, with the HUD it lives in";
  EXPECT_FALSE(menu->isOpen);
  EXPECT_EQ(eng::time().scale(), 0);
  GameControllerScript::instance->OnClickResume();

  eng::time().setScale(1);
  play(3);
  const eng::Vec3 back = VantorFPSController::Instance->transform().position();
  EXPECT_NEAR(back.x, -8, 0.5);
  EXPECT_NEAR(back.z, -8, 0.5);
}

TEST(NightSceneRuns, TheBotWinsTheFirstLevelTwiceAndOnlyTheTownsProgressGrows) {
  char tmpl[] = "/tmp/zedline-night-XXXXXX";
  const fs::path data = mkdtemp(tmpl);
  const std::string args = "--headless --autoplay --env 1 --level 0 --seed 1 --data-dir '" + data.string() + "'";
  for (int run = 0; run < 2; ++run) {
    const ChildRun r = zedline(args);
    ASSERT_EQ(r.status, 0) << r.out;
    // Two of the pool and the yard's turret: the level is won only once the bot's fire has
    // brought the turret down.
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(level 0 env 1: won, kills 3 / 3)"))) << r.out;
  }
  auto store = eng::SqlitePrefs::open(data / "prefs.sqlite3");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("Env1LevelCleared"), 2);
  EXPECT_FALSE(store->hasKey("Env0LevelCleared"));
  store.reset();
  std::error_code ec;
  fs::remove_all(data, ec);
}

}  // namespace
