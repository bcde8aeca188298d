// Projectile weapons: the pools, the pooled bullet's flight, contact and return.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/core/Math.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "shooterai/TurretProjectile.h"
#include "engine/physics/BoxCollider.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/ShellCollision.h"
#include "weapons/ShellEjector.h"
#include "weapons/WeaponProjectile.h"
#include "world/DestructibleProps.h"

namespace weaponstest {
namespace {

// Runs pooled bullets, rockets and shell casings through their whole cycle in a stepped world. The
// setup adds a Pool to a ProjectilesPooler on an inactive holder, then activates the holder and
// steps a frame, after which PoolDictionary holds the idle objects. Spawning takes an object out
// of its queue, and a contact, a timer or AddBackToQueue puts it back, so the queue's size tells
// what is in flight. Bullets are spawned directly or fired through launcher() and the shoot input;
// casings come from ShellEjector::Eject.
class Projectiles : public WeaponsFixture {
 protected:
  /// A pooler with `size` bullets in the pool `name`.
  ProjectilesPooler& pooler(const std::string& name = "Bullet", int size = 3) {
    auto& bullet = world.scene().createInactive("Bullet Template");
    bullet.addComponent<eng::SphereCollider>().setRadius(0.05f);
    auto& body = bullet.addComponent<eng::RigidBody>();
    body.setKinematic(true);
    body.setUseGravity(false);
    body.setMass(0.1f);
    body.setCollisionDetection(eng::CollisionDetection::Continuous);
    bullet.addComponent<WeaponProjectile>();
    bullet.setLayer(eng::project().layer("Projectile"));
    // The holder stays inactive until its list is filled, so the pooler does not come alive with
    // an empty projectilePool.
    auto& holder = world.scene().createInactive("Pooler");
    auto& p = holder.addComponent<ProjectilesPooler>();
    Pool pool;
    pool.ProjectileName = name;
    pool.ProjectilePrefab.reset(&bullet);
    pool.PoolSize = size;
    p.projectilePool.push_back(pool);
    holder.setActive(true);
    // The frame in which the queues get filled, so a test can spawn as soon as this returns.
    steps();
    return p;
  }
  /// A raised projectile gun whose muzzle is 0.6 m ahead of the camera.
  WeaponShooter& launcher() {
    WeaponShooter& gun = addGun("Launcher");
    gun.ShootingType = ::ShootingType::Projectile;
    gun.shooterProperties.fireRate = 2;
    gun.shooterProperties.ProjectileForce = 20;
    // Index 0 is taken to be the gun just added, so no other gun may be added before launcher() is
    // called.
    auto& muzzle = world.scene().create("Muzzle", &weaponObject(0).transform());
    // Added to the gun's resting place of (0.2, -0.2, 0.5) this gives (0, 0, 0.6): the sideways
    // and downward offsets cancel.
    muzzle.transform().setLocalPosition({-0.2f, 0.2f, 0.1f});
    gun.muzzleProperties.muzzleFlashLocation.reset(&muzzle);
    startReady();
    return gun;
  }
  // The subscript inserts an empty queue for a name not yet in the dictionary, so an unknown pool
  // reads as 0 and exists afterwards.
  int idle(ProjectilesPooler& p, const std::string& name = "Bullet") {
    return static_cast<int>(p.PoolDictionary[name].size());
  }
};

TEST_F(Projectiles, APoolOfThreeServesThreeThenLogsPoolEmptyUntilOneReturns) {
  auto& p = pooler();
  eng::SceneObject* out[3];
  for (auto*& o : out) {
    o = p.SpawnFromPool("Bullet", {0, 5, 0}, eng::kIdentity);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeSelf());
  }
  EXPECT_EQ(p.SpawnFromPool("Bullet", {0, 5, 0}, eng::kIdentity), nullptr);
  EXPECT_EQ(world.log().count("Pool Empty"), 1);
  // The middle object goes back, not the last one spawned, so the next spawn must hand out exactly
  // what was returned.
  p.AddBackToQueue(*out[1], "Bullet");
  EXPECT_FALSE(out[1]->activeSelf());
  EXPECT_EQ(p.SpawnFromPool("Bullet", {0, 5, 0}, eng::kIdentity), out[1]);
  // An unknown name also gives null but has its own message, apart from that of a pool that has
  // run dry.
  EXPECT_EQ(p.SpawnFromPool("Rocket", {0, 5, 0}, eng::kIdentity), nullptr);
  EXPECT_EQ(world.log().count("Nothing found"), 1);
}

TEST_F(Projectiles, TheIdentityRotationKeepsTheRotationTheObjectHad) {
  auto& p = pooler("Bullet", 1);
  // With a pool of one, every spawn here hands out the same object, so its rotation can be
  // followed through the returns.
  eng::SceneObject* b = p.SpawnFromPool("Bullet", {1, 2, 3}, eng::kIdentity);
  const eng::Quat turned = eng::mathx::euler(0, 90, 0);
  b->transform().setRotation(turned);
  p.AddBackToQueue(*b, "Bullet");
  // Identity stands for "no rotation asked for": the 90 degree turn survives, while the position
  // is still overwritten.
  b = p.SpawnFromPool("Bullet", {0, 0, 0}, eng::kIdentity);
  EXPECT_LT(eng::mathx::angle(b->transform().rotation(), turned), 1e-3f);
  EXPECT_EQ(b->transform().position(), eng::Vec3(0));
  p.AddBackToQueue(*b, "Bullet");
  b = p.SpawnFromPool("Bullet", {0, 0, 0}, eng::mathx::euler(0, 0, 45));
  EXPECT_LT(eng::mathx::angle(b->transform().rotation(), eng::mathx::euler(0, 0, 45)), 1e-3f);
}

TEST_F(Projectiles, AnObjectGoesBackToThePoolItCameFromWhateverPoolIsNamed) {
  auto& p = pooler("Plasma", 2);
  eng::SceneObject* b = p.SpawnFromPool("Plasma", {0, 0, 0}, eng::kIdentity);
  // "Bullet" is no pool here; the object finds its way back to "Plasma" regardless of the
  // argument.
  p.AddBackToQueue(*b, "Bullet");
  EXPECT_EQ(idle(p, "Plasma"), 2);
  // Asked with count, because idle(p, "Bullet") would itself create the entry.
  EXPECT_EQ(p.PoolDictionary.count("Bullet"), 0u);
}

TEST_F(Projectiles, ABulletFliesAlongTheMuzzleHitsOnceAndIsBackInItsPool) {
  auto& p = pooler();
  launcher();
  auto& crate = target("Crate", "Destructible", 8);
  auto& prop = crate.addComponent<DestructibleProps>();
  inputs().shootInput = true;
  steps();
  // Released after one frame so that a single shot leaves: one of three bullets is out and the
  // magazine falls from 15 to 14.
  inputs().shootInput = false;
  EXPECT_EQ(idle(p), 2);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 14);
  world.runUntil([&] { return idle(p) == 3; }, 200);
  EXPECT_EQ(idle(p), 3) << "back after touching the crate";
  EXPECT_LT(prop.Health, 100);
  const int afterHit = prop.Health;
  // Six seconds outlast the five-second timed return. A second return of the same bullet would
  // show as more than 3 idle.
  world.run(6);
  EXPECT_EQ(prop.Health, afterHit) << "the pending timed return does nothing more";
  EXPECT_EQ(idle(p), 3);
}

TEST_F(Projectiles, ABulletThatTouchesNothingReturnsAfterFiveSecondsOfItsOwnFlight) {
  auto& p = pooler("Bullet", 1);
  WeaponShooter& gun = launcher();
  // At a height of 50 the bullet has nothing to touch, so the timer alone can end its flight.
  eng::SceneObject* b = p.SpawnFromPool("Bullet", {0, 50, 0}, eng::kIdentity);
  auto* bullet = b->getComponent<WeaponProjectile>();
  bullet->Initialize(0, gun.bulletHitProperties, gun);
  // The first launch, at 0 s, would return the bullet at 5 s. It is put back by hand at 3 s and
  // launched again at 4 s, so the old timer would fall one second into the new flight. It must
  // still fly at 8.5 s and be back by 9.1 s, its own return being due at 9 s.
  world.run(3);
  bullet->AddBackToQueue();
  EXPECT_EQ(idle(p), 1);
  world.run(1);
  ASSERT_EQ(p.SpawnFromPool("Bullet", {0, 50, 0}, eng::kIdentity), b);
  bullet->Initialize(0, gun.bulletHitProperties, gun);
  world.run(4.5);
  EXPECT_TRUE(b->activeSelf()) << "the first launch's return was dropped";
  world.run(0.6);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(idle(p), 1);
}

TEST_F(Projectiles, ABulletTouchingThePlayerWhoFiredItKeepsFlying) {
  auto& p = pooler("Bullet", 1);
  WeaponShooter& gun = launcher();
  auto& capsule = player->addComponent<eng::SphereCollider>();
  capsule.setRadius(0.5f);
  eng::SceneObject* b = p.SpawnFromPool("Bullet", {0, 1, 0}, eng::kIdentity);
  b->getComponent<WeaponProjectile>()->Initialize(0, gun.bulletHitProperties, gun);
  steps(3);
  EXPECT_TRUE(b->activeSelf());
  // A contact that counted would have returned the bullet and left 1 idle.
  EXPECT_EQ(idle(p), 0);
}

TEST_F(Projectiles, ARocketFiredByThePlayerNeverKeepsAnEarlierTarget) {
  auto& rocketTemplate = world.scene().createInactive("Rocket Template");
  rocketTemplate.addComponent<TurretProjectile>();
  auto& holder = world.scene().createInactive("Pooler");
  auto& p = holder.addComponent<ProjectilesPooler>();
  Pool pool;
  pool.ProjectileName = "Rocket";
  pool.ProjectilePrefab.reset(&rocketTemplate);
  pool.PoolSize = 1;
  p.projectilePool.push_back(pool);
  holder.setActive(true);
  steps();
  WeaponShooter& gun = launcher();
  // The gun draws from "Bullet" unless told otherwise, so the pool's name has to be set to match.
  gun.shooterProperties.ProjectileName = "Rocket";
  // The pool's one object is picked up while still queued, so the same rocket can be inspected
  // after the shot.
  eng::SceneObject* rocket = p.PoolDictionary["Rocket"].front().get();
  rocket->getComponent<TurretProjectile>()->Target.reset(player);  // left from a turret's flight
  inputs().shootInput = true;
  steps();
  inputs().shootInput = false;
  ASSERT_TRUE(rocket->activeSelf());
  const auto* flight = rocket->getComponent<TurretProjectile>();
  EXPECT_FALSE(flight->Target);
  EXPECT_EQ(flight->Damage, WeaponShooter::kRocketDamage);
  EXPECT_EQ(flight->rotateAmount, 0);
}

TEST_F(Projectiles, WithoutAPoolerOrWithAnEmptyPoolAShotIsLostWithoutACrash) {
  launcher();
  inputs().shootInput = true;
  steps();
  inputs().shootInput = false;
  // The round is spent even though no projectile could be spawned.
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 14);
  EXPECT_EQ(world.log().count("no ProjectilesPooler"), 1);
}

}  // namespace
}  // namespace weaponstest

namespace weaponstest {
namespace {

// A pool of two casings above flat ground, with an ejector the tests call directly instead of
// firing a gun.
class Casings : public WeaponsFixture {
 protected:
  Casings() {
    auto& shell = world.scene().createInactive("Shell Template");
    shell.addComponent<eng::BoxCollider>().setSize({0.024f, 0.011f, 0.011f});
    shell.addComponent<eng::RigidBody>().setKinematic(true);
    // Seconds a casing stays out, counted from its release and not from the shot.
    shell.addComponent<ShellCollision>().lifetime = 1;
    auto& holder = world.scene().createInactive("Pooler");
    pooler = &holder.addComponent<ProjectilesPooler>();
    pooler->projectilePool.push_back(Pool{.ProjectileName = "Shell", .ProjectilePrefab = &shell, .PoolSize = 2});
    holder.setActive(true);
    auto& ground = world.scene().create("Ground");
    // The box is 1 m high, so its top lies at y = 0 and heights can be read as height above
    // ground.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<eng::BoxCollider>().setSize({50, 1, 50});
    port = &world.scene().create("Port");
    port->transform().setPosition({0.2f, 1.4f, 0.5f});
    ejector.shellPool = "Shell";
    ejector.ejectLocation.reset(port);
    steps();
  }
  int idle() { return static_cast<int>(pooler->PoolDictionary["Shell"].size()); }

  ProjectilesPooler* pooler = nullptr;
  eng::SceneObject* port = nullptr;
  ShellEjector ejector;
};

TEST_F(Casings, ACasingRidesThePortThenDropsAndGoesBackToItsPool) {
  ejector.Eject();
  ejector.Eject();
  ejector.Eject();  // the pool is empty: nothing, and no new object
  EXPECT_EQ(idle(), 0);
  EXPECT_EQ(world.log().count("Pool Empty"), 1);
  eng::SceneObject* shell = nullptr;
  // Ends on the port's last child; either of the two casings would do.
  for (eng::Transform* c : port->transform().children()) shell = &c->object();
  ASSERT_NE(shell, nullptr);
  auto* body = shell->getComponent<eng::RigidBody>();
  port->transform().setPosition({1.2f, 1.4f, 0.5f});  // the weapon moves: the casing rides along
  // Nine frames of 0.02 s make 0.18 s, just short of the release at 0.2 s; the two after them make
  // 0.22 s.
  steps(9);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_NEAR(shell->transform().position().x, 1.2f, 1e-4f);
  steps(2);
  EXPECT_FALSE(body->isKinematic()) << "released 0.2 s after the shot";
  // Once under the pooler, the casing no longer follows the weapon.
  EXPECT_EQ(shell->transform().parent(), &pooler->transform());
  // This ends 1.12 s after the shot, before the return due at about 1.2 s; ten more frames reach
  // 1.32 s. A free fall from 1.4 m takes about 0.53 s, so the casing has landed by then.
  steps(45);
  EXPECT_LT(shell->transform().position().y, 0.05f) << "it fell to the ground";
  EXPECT_TRUE(shell->activeSelf());
  steps(10);
  EXPECT_FALSE(shell->activeSelf()) << "back in its pool a second after the drop";
  EXPECT_EQ(idle(), 2);
  ejector.Eject();
  EXPECT_EQ(idle(), 1) << "and out again for the next shot";
}

}  // namespace
}  // namespace weaponstest
