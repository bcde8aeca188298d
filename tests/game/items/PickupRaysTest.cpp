// A pickup's trigger is for the player to walk into: a weapon's round, a blast's line or a sight
// ray passes through it to whatever stands behind.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "weapons/WeaponShooter.h"

namespace itemstest {
namespace {

TEST(PickupRays, RoundsPassThroughEveryPickupsTrigger) {
  eng::TestWorld world;
  world.engine().addSystem<eng::PhysicsWorld>();
  eng::SceneObject* pistol = world.scene().templateObject("WeaponPistol");
  ASSERT_NE(pistol, nullptr);
  const WeaponShooter* shooter = pistol->getComponentInChildren<WeaponShooter>(true);
  ASSERT_NE(shooter, nullptr);
  const eng::LayerMask rounds = shooter->shooterProperties.hitMask;
  for (const char* name : {"PickupHealthKit", "PickupInvincibility", "PickupSpeedBoost", "PickupDamageMultiplier",
                           "PickupInfiniteAmmo", "PickupPistolAmmo", "PickupShotgun", "PickupFragGrenade",
                           "PickupStickyCharge", "PickupNoiseDecoy"}) {
    eng::SceneObject* t = world.scene().templateObject(name);
    ASSERT_NE(t, nullptr) << name;
    eng::SceneObject& pickup = world.scene().clone(*t);
    pickup.setActive(true);
    world.step(2);
    // Level with the trigger's centre, from 3 m in front of it.
    const eng::Vec3 from = pickup.transform().position() + eng::Vec3(0, 0.5f, -3);
    eng::RayHit hit;
    EXPECT_TRUE(eng::physics::raycast(from, {0, 0, 1}, hit, 6)) << name << ": the ray crosses its trigger";
    EXPECT_FALSE(eng::physics::raycast(from, {0, 0, 1}, hit, 6, rounds)) << name << " stops a round";
    world.scene().destroy(pickup);
    world.step(1);
  }
}

}  // namespace
}  // namespace itemstest
