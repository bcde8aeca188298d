// Whole fights on the test level: a companion shoots a zombie dead, a turret kills a player who
// stands in its line and is then destroyed by the player's bullets, and an enemy soldier shot by
// the player dies and runs its death event.
#include "SoldierFixture.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "level/GameControllerScript.h"
#include "player/VantorFPSController.h"
#include "shooterai/Turret.h"
#include "weapons/HitReceivers.h"

namespace zombietest {
namespace {

class Battle : public SoldierWorld {};

TEST_F(Battle, ACompanionShootsAZombieDead) {
  // The companion faces the player it stands by, and the zombie comes from beyond him.
  VantorFPSController& p = sturdyPlayer({1, 0, 2});
  ShooterAIStateManager& c = companion({0, 0, 0}, 0, [&](ShooterAIStateManager& s) { s.Player.reset(&p); });
  MorviZombieStateManager& z = spawn({0, 0, 11}, {}, 180);
  ASSERT_TRUE(runUntil([&] { return z.isDead(); }, 40)) << "zombie health left " << z.ZombieHealthStats.CurrentHealth;
  EXPECT_NE(c.currentShooterState, ShooterAIStates::Die);
}

TEST_F(Battle, ATurretKillsThePlayerInItsLineAndFallsToThePlayersBullets) {
  GameControllerScript& gc = level();
  world.step();
  VantorFPSController& p = player({0, 0, 8});
  eng::SceneObject* t = world.scene().templateObject("TurretBullet");
  eng::CloneOptions opts;
  opts.rotation = eng::mathx::euler(0, 0, 0);
  Turret& turret = *world.scene().clone(*t, opts).getComponent<Turret>();
  ASSERT_TRUE(runUntil([&] { return p.Health.currentHealth <= 0; }, 10)) << "the player in its line dies";
  // The player's bullets reach the turret through the hit table, as a firearm's would.
  for (int shot = 0; shot < 20 && turret.alive(); ++shot)
    HitReceivers::Deliver(turret.object(), Hit{.damage = 12, .shooter = &p.object()});
  world.step();
  EXPECT_EQ(gc.TotalEnemies, 1);
  EXPECT_EQ(gc.EnemiesKilled, 1);
  EXPECT_EQ(world.scene().findObjectOfType<Turret>(), nullptr);
}

TEST_F(Battle, AnEnemySoldierShotByThePlayerDiesAndRunsItsDeathEvent) {
  VantorFPSController& p = sturdyPlayer({0, 0, 8});
  ShooterAIStateManager& s = enemy({0, 0, 0});
  int deaths = 0;
  s.OnDeath.addListener([&] { ++deaths; });
  eng::SceneObject& body = s.object();
  run(1);
  for (int shot = 0; shot < 20 && deaths == 0; ++shot) {
    HitReceivers::Deliver(body, Hit{.damage = 12, .shooter = &p.object()});
    world.step();
  }
  EXPECT_EQ(deaths, 1);
  world.step();
  EXPECT_EQ(body.getComponent<ShooterAIStateManager>(), nullptr);
}

}  // namespace
}  // namespace zombietest
