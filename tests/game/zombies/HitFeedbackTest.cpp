// What a player sees of a hit on a zombie: the struck part flashes for a moment, and a ragdoll
// death goes limp from whatever pose the zombie died in.
#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "player/VantorFPSController.h"
#include "weapons/BulletHits.h"
#include "weapons/HitFlash.h"

namespace zombietest {
namespace {

class HitFeedback : public ZombieWorld {
 protected:
  // No level controller: a killed zombie would end the level and stop the clock 4 s later.
  void SetUp() override { bake(); }
  eng::Transform& bone(MorviZombieStateManager& z, const char* name) { return *z._animator->findBone(name); }
  eng::MeshRenderer& part(MorviZombieStateManager& z, const char* name) {
    return *bone(z, name).object().getComponent<eng::MeshRenderer>();
  }
  // A shot that deals no damage, so the zombie lives and nothing but the flash changes.
  void shoot(eng::SceneObject& target, eng::Vec3 point) {
    BulletHits hits;
    hits.minDamage = hits.maxDamage = 0;
    hits.GiveDamage(target, nullptr, point);
  }
};

TEST_F(HitFeedback, TheStruckPartFlashesAndThenLooksAsBefore) {
  MorviZombieStateManager& z = spawn({0, 0, 0});
  run(0.2);
  auto* flash = z.object().getComponent<HitFlash>();
  ASSERT_NE(flash, nullptr);
  ASSERT_TRUE(flash->flashMaterial) << "the template names a flash look that exists";
  eng::MeshRenderer& chest = part(z, "Chest");
  eng::MeshRenderer& shin = part(z, "LeftLowerLeg");
  const auto chestLook = chest.sharedMaterial(0);

  struct Case {
    const char* name;
    eng::Vec3 point;
    eng::MeshRenderer* lit;
    eng::MeshRenderer* dark;
  };
  const Case cases[] = {
      {"a shot on the chest's front", chest.bounds().center + eng::Vec3(0, 0, 0.12f), &chest, &shin},
      {"a shot on the shin", shin.bounds().center + eng::Vec3(0, 0, 0.07f), &shin, &chest},
  };
  for (const Case& c : cases) {
    shoot(z.object(), c.point);
    EXPECT_TRUE(flash->isFlashing(*c.lit)) << c.name;
    EXPECT_EQ(c.lit->sharedMaterial(0), flash->flashMaterial.get()) << c.name;
    EXPECT_FALSE(flash->isFlashing(*c.dark)) << c.name;
    run(flash->flashDuration * 0.5);
    EXPECT_TRUE(flash->isFlashing(*c.lit)) << c.name << ": still lit half way";
    run(flash->flashDuration);
    EXPECT_FALSE(flash->isFlashing(*c.lit)) << c.name << ": over after its time";
  }
  EXPECT_EQ(chest.sharedMaterial(0), chestLook) << "the shared look comes back (zombies still draw together)";
  EXPECT_FALSE(chest.ownsMaterial(0));

  // A frame longer than the flash (a slow phone) still draws the hit it landed in.
  shoot(z.object(), chest.bounds().center + eng::Vec3(0, 0, 0.12f));
  world.step(1, flash->flashDuration * 2);
  EXPECT_TRUE(flash->isFlashing(chest)) << "drawn in the long frame of the hit";
  world.step(1, flash->flashDuration * 2);
  EXPECT_FALSE(flash->isFlashing(chest)) << "and over by the next";

  // A blast's centre a few metres off is near no part: the nearest one flashes alone.
  shoot(z.object(), chest.bounds().center + eng::Vec3(-3, 0, 0));
  int lit = 0;
  for (const auto& r : flash->renderers) lit += r && flash->isFlashing(*r);
  EXPECT_EQ(lit, 1);
}

// A body whose meshes are built at run time (the dog's procedural skeleton) lists none in its
// template: the flash takes every renderer under it.
TEST_F(HitFeedback, ADogsBuiltBodyFlashesToo) {
  eng::CloneOptions opts;
  opts.inactive = true;
  eng::SceneObject& root = world.scene().clone(*world.scene().templateObject("ZombieDog"), opts);
  root.setActive(true);
  run(0.2);
  eng::SceneObject& dog = root.transform().find("Dog")->object();
  auto* flash = dog.getComponent<HitFlash>();
  ASSERT_NE(flash, nullptr);
  shoot(dog, dog.transform().position() + eng::Vec3(0, 0.5f, 0));
  ASSERT_FALSE(flash->renderers.empty());
  int lit = 0;
  for (const auto& r : flash->renderers) lit += r && flash->isFlashing(*r);
  EXPECT_GE(lit, 1);
  run(flash->flashDuration * 1.5);
  for (const auto& r : flash->renderers) EXPECT_FALSE(r && flash->isFlashing(*r));
}

TEST_F(HitFeedback, APartWithALookOfItsOwnIsLeftAlone) {
  MorviZombieStateManager& z = spawn({0, 0, 0});
  run(0.2);
  eng::MeshRenderer& chest = part(z, "Chest");
  chest.material().color.a = 0.5f;  // as a fading body does
  shoot(z.object(), chest.bounds().center);
  EXPECT_FALSE(z.object().getComponent<HitFlash>()->isFlashing(chest));
  EXPECT_EQ(chest.material().color.a, 0.5f);
}

// The walk and chase hold the arms up in front; a body let go in that pose must not lie with
// them held up: the shoulders' cone around the authored pose (arms hanging, 40 degrees) pulls them
// back, and gravity lays the hands on the ground, whichever way the body falls.
constexpr float kMostArmAngle = 45;  // the cone and the solver's give
constexpr float kHandOnTheGround = 0.15f;
constexpr float kStill = 0.02f;      // m/s
constexpr float kStillTurn = 0.1f;   // rad/s
TEST_F(HitFeedback, ARagdollLetGoWithItsArmsUpSettlesLimp) {
  player({0, 0, 0});
  for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    const eng::Vec3 at = eng::mathx::euler(0, yaw, 0) * eng::Vec3(0, 0, -6);
    MorviZombieStateManager& z = spawn(at, [](MorviZombieStateManager& m) { m.ZombieHealthStats._DeathType = DeathType::Ragdoll; }, yaw);
    run(1.5);
    // The bones outlive the state manager, which a ragdoll death without a fade removes.
    eng::Transform* arms[] = {&bone(z, "LeftUpperArm"), &bone(z, "RightUpperArm")};
    eng::Transform* hands[] = {&bone(z, "LeftHand"), &bone(z, "RightHand")};
    for (eng::Transform* arm : arms)
      ASSERT_GT(eng::mathx::angle(arm->localRotation(), eng::Quat(1, 0, 0, 0)), 50.0f)
          << arm->object().name << ": the walk raises the arms";
    const std::vector<eng::Ref<eng::RigidBody>> bodies = z.AllChildRBodies;
    z.PerformRagdollDeath(MorviZombieHealth::kRagdollForce, z.ragdollExplosionCentre(), MorviZombieHealth::kRagdollRadius);
    run(4);
    for (int i = 0; i < 2; ++i) {
      const float fromRest = eng::mathx::angle(arms[i]->localRotation(), eng::Quat(1, 0, 0, 0));
      EXPECT_LT(fromRest, kMostArmAngle) << arms[i]->object().name << " at yaw " << yaw;
      EXPECT_LT(hands[i]->position().y, kHandOnTheGround) << hands[i]->object().name << " rests on the ground at yaw " << yaw;
    }
    // And then it lies still: no part moves or turns once it has settled.
    float fastest = 0, fastestTurn = 0;
    for (int step = 0; step < 50; ++step) {
      run(0.02);
      for (const auto& ref : bodies)
        if (const eng::RigidBody* b = ref.get()) {
          fastest = std::max(fastest, eng::mathx::length(b->velocity()));
          fastestTurn = std::max(fastestTurn, eng::mathx::length(b->angularVelocity()));
        }
    }
    EXPECT_LT(fastest, kStill) << "yaw " << yaw;
    EXPECT_LT(fastestTurn, kStillTurn) << "yaw " << yaw;
    // A blast still throws a body at rest.
    eng::RigidBody* hips = bodies.front().get();
    ASSERT_NE(hips, nullptr);
    hips->addExplosionForce(50, hips->position() - eng::Vec3(0, 0.5f, 0), 5, 0, eng::ForceMode::Impulse);
    run(0.02);
    EXPECT_GT(eng::mathx::length(hips->velocity()), 0.5f) << "yaw " << yaw;
  }
}

}  // namespace
}  // namespace zombietest
