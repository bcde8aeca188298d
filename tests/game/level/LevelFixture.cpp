/*
 * Sets up a small level in code, so the tests can run the real controller without loading a scene.
 * The constructor gives each test empty saved values and reset statics; build() then makes the
 * HUD, two environments with layouts, and the enemy pool, and switches the controller on last. The
 * kill helpers look up enemies in the scene afresh at each call, so they also reach those created
 * later.
 */
#include "LevelFixture.h"

#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/MemoryPrefs.h"
#include "level/LevelScript.h"
#include "level/RandomTools.h"
#include "menus/GunSelection.h"
#include "menus/LevelButtonScript.h"
#include "menus/MainMenuControllerScript.h"

namespace leveltest {

// Statics outlive a test, so a level, flag or controller left by one would leak into the next.
// Time is restarted too, because an ended level leaves its scale at 0.
void resetLevelStatics() {
  MainMenuControllerScript::GameEnviroment = 0;
  MainMenuControllerScript::SelectedLevel = 0;
  LevelButtonScript::bonusLvlInt = 0;
  GameControllerScript::instance.reset();
  GameControllerScript::mainmenuscenebool = false;
  GunSelection::mainmenuscenebool = false;
  LevelScript::cutscenecheck = false;
  // A fixed seed makes the random draws repeat from run to run.
  RandomTools::Rand = std::make_unique<eng::Random>(7);
  eng::time().setScale(1);
}

LevelFixture::LevelFixture() {
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  eng::ads::clearCalls();
  eng::analytics::clearEvents();
  resetLevelStatics();
}

GameControllerScript& LevelFixture::build(int env, int level, int layouts, int enemiesPerLayout, int pool, bool area51,
                                          bool streets) {
  MainMenuControllerScript::GameEnviroment = env;
  MainMenuControllerScript::SelectedLevel = level;
  eng::Scene& s = world.scene();

  hud = &s.create("HUD");
  auto& ui = hud->addComponent<UIController>();
  auto makeText = [&](const char* name) {
    auto& o = s.create(name, &hud->transform());
    return &o.addComponent<eng::Text>();
  };
  levelText = makeText("LevelNumber");
  zombieText = makeText("ZombieCount");
  ui.LevelNumber.reset(levelText);
  ui.LevelNumber1.reset(makeText("LevelNumber1"));
  ui.ZombieCount.reset(zombieText);
  ui.ZombieCount1.reset(makeText("ZombieCount1"));
  ui.CutSceneText.reset(makeText("CutSceneText"));

  // Kept inactive while its fields are filled, so the controller cannot wake before its HUD,
  // environments and pool exist.
  auto& root = s.createInactive("Level");
  auto& gc = root.addComponent<GameControllerScript>();
  gc.Area51 = area51;
  gc.Streets = streets;
  gc.UIC.reset(&ui);
  for (int e = 0; e < 2; ++e) {
    auto& envRoot = s.createInactive("Environment " + std::to_string(e));
    auto& levels = s.create("Levels", &envRoot.transform());
    envRoot.addComponent<GameEnviromentsScript>().LevelsParent.reset(&levels.transform());
    for (int l = 0; l < layouts; ++l) {
      // Enemies under an inactive layout do not wake, so only those of the layout the controller
      // switches on are counted.
      auto& layout = s.createInactive("Layout " + std::to_string(l), &levels.transform());
      for (int z = 0; z < enemiesPerLayout; ++z) s.create("Enemy", &layout.transform()).addComponent<TestEnemy>();
    }
    gc.GameEnviroments.emplace_back(&envRoot);
    environments.push_back(&envRoot);
  }
  for (int i = 0; i < pool; ++i) {
    auto& z = s.createInactive("Pool enemy " + std::to_string(i));
    z.addComponent<TestEnemy>();
    gc.ZombiesAvailable.emplace_back(&z);
  }
  root.setActive(true);
  return gc;
}

std::vector<TestEnemy*> LevelFixture::liveEnemies() {
  std::vector<TestEnemy*> out;
  for (TestEnemy* e : world.scene().findObjectsOfType<TestEnemy>())
    if (!e->dead) out.push_back(e);
  return out;
}

void LevelFixture::killAll() {
  // Walks a separate list, so changes a death makes to the scene cannot disturb the loop.
  for (TestEnemy* e : liveEnemies()) e->kill();
}

}  // namespace leveltest
