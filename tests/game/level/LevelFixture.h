#pragma once
// A level built in code: controller, HUD texts, environments with layouts, a pool of test
// enemies that count themselves when they wake.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Text.h"
#include "level/CountedEnemy.h"
#include "level/GameControllerScript.h"
#include "level/GameEnviromentsScript.h"
#include "level/UIController.h"

namespace leveltest {

/// An enemy kind of its own: counts itself into the level's total when it wakes and reports its
/// death when killed, as every counted enemy does.
struct TestEnemy : eng::Behaviour, CountedEnemy {
  bool dead = false;
  void onWake() override { JoinLevel(scene()); }
  void kill() {
    if (dead) return;
    dead = true;
    ReportKill(scene());
  }
  /// Reports the kill again, as a second death path might.
  void reportAgain() { ReportKill(scene()); }
  eng::SceneObject& enemyObject() override { return object(); }
  bool enemyAlive() const override { return !dead; }
  std::string_view enemyKind() const override { return "test enemy"; }
};

/// Resets every process-wide field the level reads or writes.
void resetLevelStatics();

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture();
  /// Builds the controller for environment `env`, level `level`, with `layouts` layouts per
  /// environment (each holding `enemiesPerLayout` test enemies) and a pool of `pool` enemies.
  GameControllerScript& build(int env, int level, int layouts = 7, int enemiesPerLayout = 2, int pool = 25,
                              bool area51 = true, bool streets = false);
  /// Active test enemies in the scene.
  std::vector<TestEnemy*> liveEnemies();
  void killAll();
  int prefInt(const std::string& key) { return eng::prefs().getInt(key, 0); }

  eng::TestWorld world;
  eng::SceneObject* hud = nullptr;
  eng::Text* levelText = nullptr;
  eng::Text* zombieText = nullptr;
  std::vector<eng::SceneObject*> environments;
};

}  // namespace leveltest
