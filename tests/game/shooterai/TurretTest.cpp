// Turrets from the content templates on the test level: the idle sweep, the fire-rate gate and
// damage roll of the hit-scan gun, the counter-fire on an attacker and its hold time, rocket
// volleys that home, hit and go back to their pool, and the one kill a destroyed turret reports.
#include <cmath>
#include <set>

#include "ZombieFixture.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "level/GameControllerScript.h"
#include "player/VantorFPSController.h"
#include "shooterai/Turret.h"
#include "shooterai/TurretProjectile.h"
#include "weapons/ProjectilesPooler.h"

namespace zombietest {
namespace {

class TurretWorld : public ZombieWorld {
 protected:
  void SetUp() override { bake(); }

  // A copy of a turret template at `at` facing `yaw`; `setUp` runs before it wakes.
  Turret& turret(const char* name, eng::Vec3 at, float yaw = 0, const std::function<void(Turret&)>& setUp = {}) {
    eng::SceneObject* t = world.scene().templateObject(name);
    if (!t) throw std::runtime_error(std::string("no template ") + name);
    eng::CloneOptions opts;
    opts.position = at;
    opts.rotation = eng::mathx::euler(0, yaw, 0);
    // The clone stays inactive while setUp writes to the turret; the setActive call below is what
    // wakes it.
    opts.inactive = true;
    eng::SceneObject& o = world.scene().clone(*t, opts);
    auto* turret = o.getComponent<Turret>();
    if (setUp) setUp(*turret);
    o.setActive(true);
    return *turret;
  }
  // Tests that need rockets call this first and step once, after which the pool can also be
  // reached through ProjectilesPooler::Instance.
  ProjectilesPooler& pooler() {
    eng::SceneObject* t = world.scene().templateObject("ProjectilesPooler");
    eng::SceneObject& o = world.scene().clone(*t, {});
    return *o.getComponent<ProjectilesPooler>();
  }
  // The yaw is in degrees and can wrap round, so tests compare two readings with deltaAngle and
  // not by subtraction.
  static float gunYaw(const Turret& t) { return t.TurretGun->transform().localEulerAngles().y; }
  // A rocket that has gone back to its pool is inactive, so the filter on activeInHierarchy leaves
  // those in flight.
  std::vector<TurretProjectile*> flyingRockets() {
    std::vector<TurretProjectile*> out;
    for (TurretProjectile* r : world.scene().findObjectsOfType<TurretProjectile>())
      if (r->object().activeInHierarchy()) out.push_back(r);
    return out;
  }
};

TEST_F(TurretWorld, SweepsByRotationSpeedEveryStepWhateverItsLength) {
  // The sweep is 15 degrees per physics step, so four steps give 60 at either length. A sweep
  // scaled by time would turn half as far at 0.01 as at 0.02.
  for (double dt : {0.02, 0.01}) {
    eng::time().setFixedDelta(static_cast<float>(dt));
    Turret& t = turret("TurretBullet", {10, 0, 10}, 0, [](Turret& t) { t.rotationSpeed = 15; });
    const float before = gunYaw(t);
    world.step(4, dt);  // four frames, one physics step each
    EXPECT_NEAR(eng::mathx::deltaAngle(before, gunYaw(t)), 60, 0.01) << "step " << dt;
    world.scene().destroy(t.object());
    world.step();
  }
  // The loop leaves the clock at 0.01. The step counts in the other tests assume 0.02, as where
  // 500 steps stand for ten seconds.
  eng::time().setFixedDelta(0.02f);
}

TEST_F(TurretWorld, HitScanFiresAtTheFireRateOnlyWhenTheBarrelRayHitsAndRollsFourToTen) {
  VantorFPSController& p = player({0, 0, 8});
  p.Health.currentHealth = 100000;
  p.Health.Health = 100000;
  Turret& t = turret("TurretBullet", {0, 0, 0}, 0, [](Turret& t) {
    t._shooterProperties.fireRate = 5;
    t.rotationSpeed = 0;
  });
  // Seeing the player, the gun tracks it; ten seconds of fire at 5 shots a second.
  std::set<int> rolls;
  int shots = 0;
  int last = p.Health.currentHealth;
  // 500 steps of 0.02 s are 10 s, which at 5 shots a second allows 50 shots; the lower bound of 48
  // leaves room for a late first shot. A shot is recognised by a drop in health, and the size of
  // the drop is its damage roll.
  for (int i = 0; i < 500; ++i) {
    world.step();
    if (p.Health.currentHealth != last) {
      ++shots;
      rolls.insert(last - p.Health.currentHealth);
      last = p.Health.currentHealth;
    }
  }
  EXPECT_GE(shots, 48);
  EXPECT_LE(shots, 50);
  // The set is sorted, so its two ends are the smallest and the largest roll. Both 4 and 10 must
  // have come up at least once.
  EXPECT_EQ(*rolls.begin(), 4);
  EXPECT_EQ(*rolls.rbegin(), 10);
  // Pointing at the sky, the held fire makes no flash and deals nothing.
  p.object().transform().setPosition({0, 0, -30});
  // The player now stands behind the gun, and both references are cleared so that the turret does
  // not go on tracking him.
  t.cachedTarget.reset();
  t.Target.reset();
  world.step(13);
  t.TurretGun->transform().setRotation(eng::mathx::euler(-80, 0, 0));
  const int before = p.Health.currentHealth;
  t._shooterProperties._fireRateTimer = 0;
  // Calls the gun directly with no world step in between, so the turret's own update cannot turn
  // the barrel away from the sky.
  for (int i = 0; i < 20; ++i) t._TurretRaycastShooting.ShootTarget(nullptr);
  EXPECT_EQ(p.Health.currentHealth, before);
}

TEST_F(TurretWorld, DamageFromBehindTurnsItOnTheAttackerForTheCooldownThenItSweepsAgain) {
  Turret& t = turret("TurretBullet", {0, 0, 0}, 0, [](Turret& t) { t.rotationSpeed = 1; });
  eng::SceneObject& attacker = world.scene().create("Attacker");
  attacker.transform().setPosition({0, 1.35f, -12});  // behind it, beyond its range
  world.step();
  t._turretHealth.onDamage(5, &attacker);
  EXPECT_EQ(t._turretHealth.Health, 95);
  // This run and the one of 0.6 s below bracket the hold time of 3 s: the attacker is still the
  // target at 2.5 s and is dropped by 3.1 s.
  world.run(2.5);
  // The aim is measured as the angle between the barrel and the line from the gun to the attacker,
  // so height counts as well as yaw.
  const eng::Vec3 toAttacker = eng::mathx::normalizeSafe(attacker.transform().position() - t.TurretGun->transform().position());
  EXPECT_LT(eng::mathx::angle(t.TurretGun->transform().forward(), toAttacker), 10) << "turned to face it";
  EXPECT_EQ(t.cachedTarget.get(), &attacker);
  world.run(0.6);
  EXPECT_EQ(t.cachedTarget.get(), nullptr) << "3 s after it stopped seeing anything";
  const float yaw = gunYaw(t);
  // With rotationSpeed at 1, ten steps turn the gun by 10 degrees.
  world.step(10);
  EXPECT_NEAR(eng::mathx::deltaAngle(yaw, gunYaw(t)), 10, 0.01) << "sweeping again";
}

TEST_F(TurretWorld, AnAttackerAtANonFinitePositionLeavesTheGunAimedSomewhereFinite) {
  Turret& t = turret("TurretBullet", {0, 0, 0});
  eng::SceneObject& attacker = world.scene().create("Lost Attacker");
  // A NaN in x carries over into each difference, length or angle computed from it, so the gun
  // must not take such a result as its rotation. The hit itself still counts and leaves 95 health.
  attacker.transform().setPosition({std::nanf(""), 0, 4});
  world.step();
  t._turretHealth.onDamage(5, &attacker);
  world.run(1);
  const eng::Quat q = t.TurretGun->transform().rotation();
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
  EXPECT_EQ(t._turretHealth.Health, 95);
  EXPECT_TRUE(t.alive());
}

TEST_F(TurretWorld, DestroyedOnceByTwoLethalHitsInOneStepCountingOneEnemyAndOneKill) {
  GameControllerScript& gc = level();
  // Gives the controller a step of its own, so that it is already running when the turret wakes
  // and is counted.
  world.step();
  Turret& t = turret("TurretBullet", {0, 0, 0});
  world.step();
  EXPECT_EQ(gc.TotalEnemies, 1);
  // Taken now because the Turret component no longer exists when the gun is checked; the gun
  // object itself is deactivated, not destroyed.
  eng::SceneObject* gun = t.TurretGun.get();
  // Each hit alone takes the full 100 health. The second arrives before the step that removes the
  // turret, so it reaches one that is already dead and must not report another kill.
  t._turretHealth.onDamage(100, nullptr);
  t._turretHealth.onDamage(100, nullptr);
  world.step();
  EXPECT_EQ(gc.EnemiesKilled, 1);
  EXPECT_FALSE(gun->activeSelf()) << "the gun is gone";
  EXPECT_EQ(world.scene().findObjectOfType<Turret>(), nullptr) << "the behaviour is destroyed";
}

TEST_F(TurretWorld, RocketVolleyOnePerLaunchPointHomesOnTheTargetAndGoesBackToItsPool) {
  ProjectilesPooler& pool = pooler();
  world.step();
  VantorFPSController& p = player({6, 0, 12});
  p.Health.Health = p.Health.currentHealth = 1000;
  // Facing the player so the first scan finds it; the first volley leaves after 1 / fireRate.
  Turret& t = turret("TurretRocket", {0, 0, 0}, 25, [](Turret& t) { t.rotationSpeed = 0; });
  ASSERT_TRUE(runUntil([&] { return !flyingRockets().empty(); }, 3));
  EXPECT_EQ(flyingRockets().size(), 2u) << "one rocket per launch point";
  for (TurretProjectile* r : flyingRockets()) EXPECT_EQ(r->Target.get(), &p.object());
  // Counted while the volley is in the air, so a larger number later means that rockets have come
  // back.
  const std::size_t idle = pool.PoolDictionary["Rocket"].size();
  ASSERT_TRUE(runUntil([&] { return p.Health.currentHealth < 1000; }, 5)) << "a rocket reached the player";
  // One or both rockets may have hit by now; in either case the loss is a whole multiple of the
  // damage of one rocket.
  EXPECT_EQ((1000 - p.Health.currentHealth) % t._shooterProperties.projectileDamage, 0);
  world.step(2);
  EXPECT_GT(pool.PoolDictionary["Rocket"].size(), idle) << "exploded rockets are back in the pool";
}

TEST_F(TurretWorld, RocketWithoutContactExplodesAfterTenSecondsAndOneWhoseTargetDiedFliesOn) {
  pooler();
  world.step();
  eng::SceneObject& doomed = world.scene().create("Doomed");
  doomed.transform().setPosition({0, 30, 0});
  // Starts 10 below the target and is pitched to fly straight up at it, away from the level.
  eng::SceneObject* rocket = ProjectilesPooler::Instance->SpawnFromPool("Rocket", {0, 20, 0}, eng::mathx::euler(-90, 0, 0));
  ASSERT_NE(rocket, nullptr);
  auto* r = rocket->getComponent<TurretProjectile>();
  r->InitializeProjectile(100, 3, nullptr, {}, 100, &doomed);
  world.step(5);
  world.scene().destroy(doomed);  // the target is gone in flight
  // The five steps above took 0.1 s, so the rocket is 9.8 s old here and 10.2 s after the next
  // run, on either side of the 10 s limit.
  world.run(9.7);
  EXPECT_TRUE(rocket->activeSelf());
  world.run(0.4);
  EXPECT_FALSE(rocket->activeSelf()) << "exploded at 10 s and went back to its pool";
  EXPECT_EQ(ProjectilesPooler::Instance->PoolOf(*rocket), "Rocket");
}

}  // namespace
}  // namespace zombietest
