// Firing: the fire rate over physics steps, the magazine gate, what a ray shot does to what it
// hits, and the state the firearm reports.
#include <gtest/gtest.h>

#include <vector>

#include "WeaponsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "weapons/HealthScript.h"

namespace weaponstest {
namespace {

// Drives a firearm through a whole test world: the tests set the inputs, advance physics steps and
// read the outcome from the ammo counter, the struck object or the log. Gun settings go in before
// startReady(), an order readyRifle() keeps. shotSteps() then holds the trigger, notes where the
// counter fell and lets go again, so steps run after it are a rest for the gun. The live count
// sits in ammo, while record(0) is the firearm's own copy.
class Firing : public WeaponsFixture {
 protected:
  /// A rifle with a 100-round magazine, raised and idle.
  WeaponShooter& readyRifle(float fireRate = 10) {
    WeaponShooter& gun = addGun("Rifle");
    gun.shooterProperties.fireRate = fireRate;
    gun.weaponSoundProperties.fireSound = "rifle_shot";
    // A hundred rounds outlast the longest burst fired with this rifle, ten shots in 50 steps, so
    // an empty magazine cannot break the rhythm under test.
    handler->Weapons[0].Capacity = 100;
    startReady();
    return gun;
  }
  /// Physics steps (0-based) in which the magazine dropped while fire was held for `n` steps.
  std::vector<int> shotSteps(int n) {
    std::vector<int> out;
    inputs().shootInput = true;
    for (int i = 0; i < n; ++i) {
      const int before = ammo->currentWeaponCurrentAmmo;
      steps();
      // A shot is known by the counter falling across one step, so a step is listed once whatever
      // the size of the drop.
      if (ammo->currentWeaponCurrentAmmo < before) out.push_back(i);
    }
    inputs().shootInput = false;
    return out;
  }
};

TEST_F(Firing, FireRateTenShootsEveryFifthPhysicsStep) {
  readyRifle();
  // Ten shots a second means one per 0.1 s, or five steps of 0.02 s. Fifty steps give ten shots,
  // and 100 - 10 = 90 shows that each took a single bullet.
  EXPECT_EQ(shotSteps(50), (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45}));
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 90);
  EXPECT_EQ(record(0).currentAmmo, 90) << "the count is written back into the firearm";
}

TEST_F(Firing, NeverTwoShotsInOneStepEvenAboveTheStepRate) {
  // At 200 shots a second the gap is 0.005 s, a quarter of a step, so the step itself becomes the
  // limit: ten steps, a shot in each.
  readyRifle(200);
  EXPECT_EQ(shotSteps(10).size(), 10u);
}

TEST_F(Firing, ALongFrameStillFiresOncePerDueStep) {
  readyRifle();
  inputs().shootInput = true;
  // Shots fall due in steps 0, 5, 10, 15 and 20 of the 25, hence 100 - 5 = 95. Timing shots by
  // frame instead of by step would lose four of them.
  world.step(1, 0.5);  // 25 physics steps in one frame
  inputs().shootInput = false;
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 95);
}

TEST_F(Firing, TheFirstPullAfterARestFiresAtOnce) {
  readyRifle();
  steps(3);
  EXPECT_EQ(shotSteps(1), (std::vector<int>{0}));
  // The step of the shot is followed by two at rest, so index 2 of the next call is the fifth step
  // after the shot.
  steps(2);
  EXPECT_EQ(shotSteps(3), (std::vector<int>{2})) << "0.1 s after the last shot, counting the rest";
}

TEST_F(Firing, EmptyMagazineDoesNothingButTheStateReadsFiring) {
  WeaponShooter& gun = readyRifle();
  record(0).currentAmmo = 0;
  // The reserve is emptied too, which leaves nothing to reload from; Initialize() has to come
  // after both changes to the record.
  record(0).totalAmmo = 0;
  ammo->Initialize(weaponObject(0), {});
  EXPECT_TRUE(shotSteps(10).empty());
  // shotSteps() has let go of the trigger, so it is pressed again to read the state while fire is
  // held.
  inputs().shootInput = true;
  steps();
  EXPECT_EQ(gun.weaponState, WeaponState::Firing);
  EXPECT_EQ(states->currentWeaponState, WeaponState::Firing);
  EXPECT_FALSE(record(0).canShoot);
  inputs().shootInput = false;
  steps();
  EXPECT_EQ(states->currentWeaponState, WeaponState::Idle);
}

TEST_F(Firing, AMissConsumesTheBulletAndSoundsButDamagesNothing) {
  WeaponShooter& gun = readyRifle();
  auto& effect = world.scene().createInactive("Flash");
  // Keeps the effect from starting by itself, so that isPlaying() after the shot is the work of
  // the shot.
  effect.addComponent<eng::ParticleEffect>().playOnAwake = false;
  auto& muzzle = world.scene().create("Muzzle", &weaponObject(0).transform());
  gun.muzzleProperties.muzzleFlash.reset(&effect);
  gun.muzzleProperties.muzzleFlashLocation.reset(&muzzle);
  // Called by hand because the muzzle fields are filled in after readyRifle() has already started
  // the weapon.
  gun.muzzleProperties.SpawnMuzzleFlash();
  ASSERT_TRUE(gun.muzzleProperties.flash);
  EXPECT_EQ(gun.muzzleProperties.flash->layer(), eng::project().layer("Weapon"));
  const float pitchBefore = gun.weaponSoundProperties.source->pitch;
  shotSteps(1);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 99);
  EXPECT_TRUE(gun.muzzleProperties.flash->getComponent<eng::ParticleEffect>()->isPlaying());
  EXPECT_GE(gun.weaponSoundProperties.source->voiceCount(), 1);
  EXPECT_NE(gun.weaponSoundProperties.source->pitch, pitchBefore) << "a new pitch for the next shot";
}

TEST_F(Firing, AnyObjectWithAHealthScriptAboveTheHitLosesTenBeforeTheTable) {
  readyRifle();
  auto& crate = target("Crate", "Untagged");
  auto& holder = world.scene().create("Holder");
  auto& health = holder.addComponent<HealthScript>();
  // The crate carries no health of its own; the script is found on its parent, and the tag
  // Untagged plays no part in it.
  crate.transform().setParent(&holder.transform());
  shotSteps(1);
  EXPECT_EQ(health.Health, 90);
}

TEST_F(Firing, ImpactEffectsFollowTheTargetAndGoAfterOneSecond) {
  WeaponShooter& gun = readyRifle();
  auto& spark = world.scene().createInactive("Spark");
  spark.addComponent<eng::ParticleEffect>();
  hitInfo row;
  row.hitTag = "Wall";
  row.hitParticle.reset(&spark);
  gun.bulletHitProperties.hits = {row};
  auto& wall = target("Wall", "Wall");
  shotSteps(1);
  ASSERT_EQ(wall.transform().childCount(), 1);
  eng::SceneObject& copy = wall.transform().child(0)->object();
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_NEAR(copy.transform().position().z, 4.5f, 1e-3) << "at the front face of the box";
  wall.transform().setPosition({2, 1.6f, 5});
  EXPECT_NEAR(copy.transform().position().x, 2, 1e-3);
  // One 0.02 s step more than the effect's life of one second.
  world.run(1.02);
  EXPECT_EQ(wall.transform().childCount(), 0);
}

TEST_F(Firing, LooseRigidBodiesArePushedAlongTheShot) {
  WeaponShooter& gun = readyRifle();
  auto& crate = target("Crate", "Untagged");
  auto& body = crate.addComponent<eng::RigidBody>();
  // Without gravity the velocity changes through the shot alone, so the value after the first shot
  // can be compared with the one after the second.
  body.setUseGravity(false);
  shotSteps(1);
  EXPECT_GT(body.velocity().z, 0);
  const eng::Vec3 pushed = body.velocity();
  gun.addForceProperties.applyForce = false;
  // Five steps let the 0.1 s gap run out. Without them the second shot might not be fired, and an
  // unchanged velocity would prove nothing.
  steps(5);
  shotSteps(1);
  EXPECT_NEAR(body.velocity().z, pushed.z, 1e-4);
}

TEST_F(Firing, AWeaponWithoutClipsOrSoundsFiresEveryShotAndSaysSoOnce) {
  WeaponShooter& gun = addGun("Rifle");
  gun.recoilProperties.RecoilType = AnimationType::Animation;  // and no clip player for it
  auto* motion = weaponObject(0).getComponent<WeaponProceduralVantor>();
  motion->_weaponBobType = AnimationType::Animation;
  motion->_weaponReload._ReloadType = AnimationType::Animation;
  startReady();
  EXPECT_EQ(shotSteps(50).size(), 10u);
  // Ten shots leave 5, so this magazine holds 15, which is what the reload has to restore.
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 5);
  inputs().reloadInput = true;
  steps(3);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 15);
  EXPECT_FALSE(ammo->isReloading) << "a reload without its clip ends at once";
  EXPECT_EQ(shotSteps(50).size(), 10u);
  for (const char* said : {"no fire sound", "animated recoil without a clip player", "has no reload clip",
                           "animated bob without a clip player"})
    EXPECT_EQ(world.log().count(said), 1) << said;
}

TEST_F(Firing, NothingIsFiredWhileTheWeaponIsRaised) {
  addGun("Rifle");
  start();
  world.run(0.8);
  // Proves the raise is still under way after 0.8 s; otherwise the unchanged count below could
  // have another cause.
  ASSERT_TRUE(ammo->isEquipping);
  const int before = ammo->currentWeaponCurrentAmmo;
  inputs().shootInput = true;
  steps(5);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, before);
}

}  // namespace
}  // namespace weaponstest
