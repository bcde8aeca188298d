// Aiming down the sights (zoom, vignette, slow motion and back), recoil and its return, and the
// awareness radius while firing.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "player/BobState.h"

namespace weaponstest {
namespace {

class Aim : public WeaponsFixture {
 protected:
  void SetUp() override {
    WeaponShooter& gun = addGun("Rifle");
    gun.ironSightProperties.tweenPosition = {0, -0.1f, 0.3f};
    gun.ironSightProperties.tweenRotation = {0, 0, 0};
    // No call hands this object to the weapon, so the name is what links the two and must stay
    // exactly as written. It is created before startReady so that it exists when the weapon
    // starts.
    vignette = &world.scene().create("ScreenVignett");
    vignette->transform().setLocalScale(eng::Vec3(1.5f));
    startReady();
    world.run(1.0);  // settled at the hip
    // Kept as an independent record of the resting position, to compare with the one IronSight
    // stores for itself.
    hip = weaponObject(0).transform().localPosition();
  }
  IronSight& sight() { return shooter(0).ironSightProperties; }
  eng::Vec3 pos() { return weaponObject(0).transform().localPosition(); }

  eng::SceneObject* vignette = nullptr;
  eng::Vec3 hip{0};
};

TEST_F(Aim, HoldingTheAimZoomsScalesTheVignetteAndSlowsTime) {
  inputs().ironsightInput = true;
  steps();
  // canTween is true at rest at the hip. It turns false when aiming starts and stays false until
  // the return has finished, so tests read it to see whether an aim is under way.
  EXPECT_FALSE(sight().canTween);
  world.run(1.0);
  EXPECT_EQ(pos(), sight().tweenPosition) << "exactly at the aim pose at the end";
  // The view narrows from 60 towards 50, time slows from 1 towards 0.5 and the vignette shrinks
  // from its starting scale of 1.5. These three have tolerances, while the position must match
  // exactly.
  EXPECT_NEAR(mainCamera->fieldOfView, 50, 1);
  EXPECT_NEAR(eng::time().scale(), 0.5f, 0.05f);
  EXPECT_LT(vignette->transform().localScale().x, 1.1f);
  world.run(1.0);
  EXPECT_EQ(pos(), sight().tweenPosition) << "held, the aim is not started again; sway and bob stay off";
}

TEST_F(Aim, ReleasingReturnsExactlyToTheHipWithOneReturn) {
  inputs().ironsightInput = true;
  world.run(1.0);
  inputs().ironsightInput = false;
  steps();
  EXPECT_FALSE(sight().canTween);
  world.run(1.0);
  EXPECT_TRUE(sight().canTween);
  // The return must end exactly on the stored position. The hip position measured in SetUp may
  // differ from that by rounding, hence the small tolerance on the next line.
  EXPECT_EQ(pos(), sight().cachePos);
  EXPECT_NEAR(eng::mathx::distance(sight().cachePos, hip), 0, 1e-4);
  // Time may stop a little short of full speed but must not overshoot 1; the view may likewise end
  // a little under 60.
  EXPECT_GT(eng::time().scale(), 0.9f);
  EXPECT_LE(eng::time().scale(), 1.0f);
  EXPECT_GT(mainCamera->fieldOfView, 57);
}

TEST_F(Aim, HipRequestsAtTheHipChangeNothing) {
  // The aim input is never set, so these steps ask for the hip while already there. The exact
  // comparisons show that the view and the time scale are not even slightly rewritten.
  steps(20);
  EXPECT_TRUE(sight().canTween);
  EXPECT_EQ(mainCamera->fieldOfView, 60);
  EXPECT_EQ(eng::time().scale(), 1);
}

TEST_F(Aim, APauseDuringTheReturnIsNotUndoneByIt) {
  inputs().ironsightInput = true;
  world.run(1.0);
  inputs().ironsightInput = false;
  steps(3);
  // Stands for a pause three steps into the return, while the return is still raising the time
  // scale. It has to leave the 0 alone for all thirty steps and then finish once time runs again.
  eng::time().setScale(0);
  steps(30);
  EXPECT_EQ(eng::time().scale(), 0);
  eng::time().setScale(1);
  world.run(1.0);
  EXPECT_TRUE(sight().canTween);
}

TEST_F(Aim, AimingIsRefusedDuringAReload) {
  // A full magazine would ignore the reload request, so the record is lowered to 3 and Initialize
  // makes the manager take it up.
  record(0).currentAmmo = 3;
  ammo->Initialize(weaponObject(0), {});
  inputs().reloadInput = true;
  steps();
  inputs().ironsightInput = true;
  steps(5);
  // Still true, so the aim never started.
  EXPECT_TRUE(sight().canTween);
}

TEST_F(Aim, AnAimedProceduralKickSpringsBackToTheAimPose) {
  shooter(0).recoilProperties.recoilPositionFactor = 0.05f;
  shooter(0).recoilProperties.speed = 0.2f;
  inputs().ironsightInput = true;
  world.run(1.0);
  inputs().shootInput = true;
  steps();
  inputs().shootInput = false;
  // The kick moves the weapon back by 0.05 in z. One step of the return may already have eaten
  // into that, so at least 0.04 is required.
  EXPECT_LT(pos().z, sight().tweenPosition.z - 0.04f);
  world.run(1.0);
  // The return stops one scaled frame (0.01 s in slow motion) short of its end: 5 % of the kick.
  EXPECT_NEAR(eng::mathx::distance(pos(), sight().tweenPosition), 0, 0.05f * 0.05f + 1e-4f);
}

TEST(IronSightInit, AWeaponFirstShownWhileFrozenReturnsToThePlayingScale) {
  eng::TestWorld world;
  auto& gun = world.scene().create("Gun");
  IronSight sight;
  // A scale of 1e-10 counts as frozen, so 1 is stored in its place; otherwise leaving the aim
  // would bring time back to a standstill. The 0.8 below is an ordinary slow speed and is kept as
  // it is.
  sight.Init(60, 1e-10f, gun);
  EXPECT_EQ(sight.cacheTimescale, 1);
  sight.Init(60, 0.8f, gun);
  EXPECT_EQ(sight.cacheTimescale, 0.8f);
}

class Recoil : public WeaponsFixture {
 protected:
  // The recoil values go in before the weapon starts, and the second of running lets it settle, so
  // that a kick is measured from rest.
  WeaponShooter& readyGun(float speed = 2) {
    WeaponShooter& gun = addGun("Rifle");
    gun.recoilProperties.recoilPositionFactor = 0.05f;
    gun.recoilProperties.recoilRotationFactor = 4;
    gun.recoilProperties.speed = speed;
    startReady();
    world.run(1.0);
    return gun;
  }
  eng::Transform& t() { return weaponObject(0).transform(); }
};

TEST_F(Recoil, AProceduralKickIsImmediateAndSpringsBackToTheRestingPose) {
  WeaponShooter& gun = readyGun(0.5f);
  EXPECT_NEAR(eng::mathx::distance(gun.recoilProperties.defPos, {0.2f, -0.2f, 0.5f}), 0, 1e-4)
      << "the resting pose, though the firearm was first shown in its lowered pose";
  const eng::Vec3 before = t().localPosition();
  inputs().shootInput = true;
  steps();
  inputs().shootInput = false;
  // recoilPos is the pose the kick jumps to. From a rest at z 0.5 with a factor of 0.05 that is
  // about 0.45, and the spring back starts from there.
  EXPECT_NEAR(gun.recoilProperties.recoilPos.z, before.z - 0.05f, 1e-4);
  EXPECT_LT(t().localPosition().z, before.z - 0.04f);
  EXPECT_NEAR(gun.recoilProperties.recoilRot.x, -4, 1e-3) << "taken off the angle as read, 0";
  world.run(1.0);
  EXPECT_NEAR(eng::mathx::distance(t().localPosition(), gun.recoilProperties.defPos), 0, 2e-3);
  EXPECT_LT(eng::mathx::angle(t().localRotation(), eng::kIdentity), 0.01f);
}

TEST_F(Recoil, RapidKicksStartFromThePoseOfTheMoment) {
  WeaponShooter& gun = readyGun(2);
  inputs().shootInput = true;
  steps();
  const float firstKick = gun.recoilProperties.recoilPos.z;
  // The trigger stays held, so a second shot falls within these five steps. Its kick is taken off
  // the current z, which has not yet returned, and therefore ends lower than the first.
  steps(5);
  inputs().shootInput = false;
  EXPECT_LT(gun.recoilProperties.recoilPos.z, firstKick) << "the second kick starts from a pose not yet back";
  EXPECT_NEAR(t().localPosition().z, gun.recoilProperties.recoilPos.z, 0.01f)
      << "every return now leads from the latest kick";
}

TEST_F(Recoil, TheRotationClosesAFifthOfTheGapEachStep) {
  WeaponShooter& gun = readyGun();
  gun.recoilProperties.defRot = {0, 0, 0};
  // Turned 10 degrees away from a rest of 0: one step closes a fifth of the gap, 2 degrees, and
  // leaves 8.
  t().setLocalEulerAngles({10, 0, 0});
  steps();
  EXPECT_NEAR(eng::mathx::angle(t().localRotation(), eng::kIdentity), 8, 0.05f);
}

TEST_F(Recoil, ADebugTransformWeaponKeepsThePoseItIsGiven) {
  readyGun();
  weaponObject(0).getComponent<WeaponProceduralVantor>()->DebugTransform = true;
  t().setLocalPosition({1, 1, 1});
  t().setLocalEulerAngles({20, 0, 0});
  // Without DebugTransform, twenty steps at a fifth of the gap each would shrink the 20 degrees to
  // about 0.23.
  steps(20);
  EXPECT_EQ(t().localPosition(), eng::Vec3(1, 1, 1));
  EXPECT_NEAR(t().localEulerAngles().x, 20, 1e-3);
}

TEST_F(Recoil, ProceduralBobFollowsTheEntryOfTheStateAndNoEntryKeepsTheSwayOnly) {
  readyGun();
  auto* motion = weaponObject(0).getComponent<WeaponProceduralVantor>();
  BobState walk;
  walk.headBobStateName = "Walking";
  walk.verticalFactor = 0.05f;
  walk.horizontalFactor = 0.05f;
  walk.speed = 1;
  walk.interval = 1;
  // The single entry is matched to the player's state by its name. Walking finds it and moves the
  // weapon, while Jumping finds none, so the weapon settles back on the sway's resting position.
  motion->_weaponBob.bobStates = {walk};
  states->currentPlayerState = PlayerStates::Walking;
  steps(10);
  EXPECT_GT(eng::mathx::distance(t().localPosition(), motion->_weaponSway.defPos), 0.005f);
  states->currentPlayerState = PlayerStates::Jumping;
  world.run(3.0);
  EXPECT_NEAR(eng::mathx::distance(t().localPosition(), motion->_weaponSway.defPos), 0, 1e-3);
}

class Awareness : public WeaponsFixture {};

TEST_F(Awareness, FiringALoadedWeaponIsHeardAtItsRangeAndAnEmptyOneIsSilent) {
  WeaponShooter& gun = addGun("Rifle");
  gun.shooterProperties.HearRange = 20;
  startReady();
  // The range is taken over from the weapon once it is ready, but sensorRadius stays 0 until a
  // shot is fired and falls back to 0 after the trigger is released.
  EXPECT_EQ(states->radiusWhileShooting, 20);
  steps();
  EXPECT_EQ(states->sensorRadius, 0);
  inputs().shootInput = true;
  steps();
  EXPECT_EQ(states->sensorRadius, 20);
  inputs().shootInput = false;
  steps();
  EXPECT_EQ(states->sensorRadius, 0);

  // The reserve is emptied too, because a held trigger would otherwise start a reload. The state
  // still becomes Firing, so the silence depends on the ammunition and not on the state.
  record(0).currentAmmo = 0;
  record(0).totalAmmo = 0;
  ammo->Initialize(weaponObject(0), {});
  inputs().shootInput = true;
  steps(3);
  EXPECT_EQ(states->currentWeaponState, WeaponState::Firing);
  EXPECT_EQ(states->sensorRadius, 0);
}

}  // namespace
}  // namespace weaponstest
