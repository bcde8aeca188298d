// Soldiers and turrets in "MilitaryMobile 1" played in this process: the two companions of the
// overrun kill zombies while the player holds his fire, the container yard's turret kills a
// player standing in its line and falls to the pistol (its health bar going down, one kill
// counted), and an enemy soldier of the barracks fights the player and is shot dead, running its
// death event once and taking his minimap mark with him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "level/GameControllerScript.h"
#include "menus/MainMenuControllerScript.h"
#include "tests/support/PlayWorld.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "world/Healthbar.h"
#include "engine/ui/Slider.h"
#include "weapons/gc_AmmoManager.h"
#include "zombies/MorviZombieStateManager.h"

namespace {

constexpr double kFrame = 1.0 / 50;
constexpr int kSturdy = 1 << 20;

class SoldiersInLevel : public ::testing::Test {
 protected:
  SoldiersInLevel() {
    testsupport::addPlaySystems(world);
    auto store = std::make_unique<eng::MemoryPrefs>();
    store->setInt("Weapon1", 1);
    previous_ = eng::setPrefs(std::move(store));
  }
  ~SoldiersInLevel() override {
    eng::time().setScale(1);
    eng::setPrefs(std::move(previous_));
    eng::input().reset();
  }

  /// Level `index` (0-based) of the first environment, played until the pistol is in hand.
  void load(int index) {
    MainMenuControllerScript::GameEnviroment = 0;
    MainMenuControllerScript::SelectedLevel = index;
    const eng::LoadResult loaded = eng::SceneManager::get().loadNow("MilitaryMobile 1");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    gc = GameControllerScript::instance.get();
    player = VantorFPSController::Instance.get();
    ammo = gc_AmmoManager::Instance.get();
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(ammo, nullptr);
    ASSERT_TRUE(world.runUntil([&] { return ammo->_currentWeapon && !ammo->isEquipping; }, 200, kFrame));
  }
  eng::SceneObject& object(const std::string& path) {
    const auto slash = path.find('/');
    eng::SceneObject* root = world.scene().find(path.substr(0, slash));
    eng::Transform* t = root && slash != std::string::npos ? root->transform().find(path.substr(slash + 1)) : nullptr;
    if (!t) throw std::runtime_error("no object " + path);
    return t->object();
  }
  /// Runs until `done` (at most `seconds`); a sturdy player is healed after each look at `done`.
  bool runUntil(const std::function<bool()>& done, double seconds, bool sturdy) {
    return world.runUntil(
        [&] {
          const bool finished = done();
          if (sturdy && player) player->Health.currentHealth = kSturdy;
          return finished;
        },
        static_cast<int>(seconds / kFrame), kFrame);
  }
  /// Turns the player's view straight at `point` (what a mouse does, without the smoothing).
  void look(eng::Vec3 point) {
    CameraController* cam = player->object().getComponentInChildren<CameraController>();
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 d = point - cam->transform().position();
    cam->yRot = cam->currentYRot = std::atan2(d.x, d.z) * eng::mathx::kRad2Deg;
    cam->xRot = cam->currentXRot = -std::atan2(d.y, std::hypot(d.x, d.z)) * eng::mathx::kRad2Deg;
  }
  /// Holds the fire button, keeping the view on `target`'s body, until `done` (at most `seconds`).
  /// False also when the pistol never took a round.
  bool fireAt(const eng::SceneObject& target, const std::function<bool()>& done, double seconds) {
    eng::input().setKey(eng::Key::Mouse0, true);
    int rounds = ammo->currentWeaponCurrentAmmo, fired = 0;
    const bool ok = runUntil(
        [&] {
          fired += ammo->currentWeaponCurrentAmmo < rounds;
          rounds = ammo->currentWeaponCurrentAmmo;
          if (done()) return true;
          look(shooterai::bodyCentre(target));
          return false;
        },
        seconds, true) && fired > 0;
    eng::input().setKey(eng::Key::Mouse0, false);
    return ok;
  }
  void standAt(eng::Vec3 at) { player->transform().setPosition(at); }
  /// Switches off a group of the layout (its zombies were counted when they woke).
  void switchOff(const std::string& layout, const std::string& group) {
    object("Area51/Levels/" + layout + "/" + group).setActive(false);
  }
  MorviZombieStateManager& zombie(eng::Vec3 at, float yaw) {
    eng::CloneOptions place;
    place.position = at;
    place.rotation = eng::mathx::euler(0, yaw, 0);
    eng::SceneObject& z = world.scene().clone(*world.scene().templateObject("Zombie"), place);
    z.setActive(true);
    return *z.getComponent<MorviZombieStateManager>();
  }

  eng::TestWorld world;
  GameControllerScript* gc = nullptr;
  VantorFPSController* player = nullptr;
  gc_AmmoManager* ammo = nullptr;

 private:
  std::unique_ptr<eng::Prefs> previous_;
};

TEST_F(SoldiersInLevel, TheCompanionsOfTheOverrunKillZombiesWhileThePlayerHoldsHisFire) {
  load(4);
  std::vector<ShooterAIStateManager*> companions;
  for (auto* s : world.scene().findObjectsOfType<ShooterAIStateManager>())
    if (s->_AIType == AIType::Companion) companions.push_back(s);
  ASSERT_EQ(companions.size(), 2u);
  // Two of the horde come at them down the road from the north, ten metres off.
  eng::Ref<MorviZombieStateManager> horde[] = {eng::Ref<MorviZombieStateManager>(&zombie({-2, 0, -3}, 180)),
                                              eng::Ref<MorviZombieStateManager>(&zombie({2, 0, -2}, 180))};
  const int killed = gc->EnemiesKilled;
  const int magazine = ammo->currentWeaponCurrentAmmo;
  bool companionFired = false;
  ASSERT_TRUE(runUntil(
      [&] {
        for (ShooterAIStateManager* c : companions)
          companionFired = companionFired || c->currentShooterState == ShooterAIStates::Firing;
        return gc->EnemiesKilled >= killed + 2;
      },
      60, true))
      << "kills " << gc->EnemiesKilled << " of " << gc->TotalEnemies;
  EXPECT_TRUE(companionFired);
  for (const auto& z : horde) EXPECT_TRUE(!z || z->isDead()) << "both of them fell (a ragdoll takes its brain)";
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, magazine) << "the player never fired";
}

TEST_F(SoldiersInLevel, TheYardTurretKillsThePlayerInItsLine) {
  load(1);
  switchOff("Level 2", "Zombies");
  Turret& turret = *object("Area51/Levels/Level 2/Turrets/Yard Turret").getComponent<Turret>();
  // Eight metres in front of its gun, in the open.
  const eng::Vec3 front = turret.transform().forward();
  standAt(turret.transform().position() + eng::Vec3{front.x, 0, front.z} * 8.0f);
  ASSERT_TRUE(runUntil([&] { return player->Health.currentHealth <= 0; }, 15, false))
      << "health left " << player->Health.currentHealth;
  EXPECT_TRUE(turret.alive());
}

TEST_F(SoldiersInLevel, TheYardTurretFallsToThePistolAndCountsOneKill) {
  load(1);
  switchOff("Level 2", "Zombies");
  Turret& turret = *object("Area51/Levels/Level 2/Turrets/Yard Turret").getComponent<Turret>();
  eng::SceneObject& body = turret.object();
  const eng::Vec3 front = turret.transform().forward();
  standAt(turret.transform().position() + eng::Vec3{front.x, 0, front.z} * 8.0f);
  runUntil([] { return false; }, 0.5, true);
  const int killed = gc->EnemiesKilled;
  eng::Ref<Turret> alive(&turret);
  // Its health bar over it shows the damage on the way down.
  Healthbar* bar = turret._turretHealth.healthBar.get();
  ASSERT_NE(bar, nullptr);
  eng::Ref<eng::Slider> slider(bar->healthSlider.get());
  ASSERT_TRUE(slider);
  const float full = slider->value();
  float lowest = full;
  ASSERT_TRUE(fireAt(body, [&] {
    if (slider) lowest = std::min(lowest, slider->value());
    return !alive || !alive->alive();
  }, 30)) << "the pistol destroyed it";
  EXPECT_LT(lowest, full);
  runUntil([] { return false; }, 2, true);
  EXPECT_EQ(gc->EnemiesKilled, killed + 1);
}

TEST_F(SoldiersInLevel, ABarracksSoldierFightsThePlayerAndDiesToThePistol) {
  load(3);
  switchOff("Level 4", "Holed Up");
  switchOff("Level 4", "Ambush Trigger");
  std::vector<ShooterAIStateManager*> enemies;
  for (auto* s : world.scene().findObjectsOfType<ShooterAIStateManager>())
    if (s->_AIType == AIType::Enemy && s->object().activeInHierarchy()) enemies.push_back(s);
  ASSERT_FALSE(enemies.empty());
  ShooterAIStateManager& soldier = *enemies.front();
  int deaths = 0;
  soldier.OnDeath.addListener([&] { ++deaths; });
  // In the open in front of him, six metres away.
  const eng::Vec3 front = soldier.transform().forward();
  standAt(soldier.transform().position() + eng::Vec3{front.x, 0, front.z} * 6.0f);
  player->Health.currentHealth = kSturdy;
  ASSERT_TRUE(runUntil([&] { return player->Health.currentHealth < kSturdy; }, 10, true))
      << "he fires at the player (state " << static_cast<int>(soldier.currentShooterState) << ")";
  eng::SceneObject& body = soldier.object();
  eng::Transform* icon = body.transform().find("MinimapIcon");
  ASSERT_NE(icon, nullptr) << "the minimap marks him";
  eng::Ref<eng::SceneObject> mark(&icon->object());
  ASSERT_TRUE(fireAt(body, [&] { return deaths > 0; }, 30)) << "the pistol killed him";
  runUntil([] { return false; }, 1, true);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(mark) << "his minimap mark went with him";
  EXPECT_EQ(body.getComponent<ShooterAIStateManager>(), nullptr) << "his brain is gone with the body";
}

}  // namespace
