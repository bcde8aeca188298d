// The crosshair's size and colour with the player's movement and firing, and auto-fire's choice
// of targets.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/data/ProjectSettings.h"
#include "engine/ui/RectTransform.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "weapons/AutoFireScript.h"
#include "weapons/CrosshairProceduralVantor.h"
#include "zombies/ZombieDogAIController.h"

namespace weaponstest {
namespace {

// Steps a rifle-carrying player and checks two things that watch it: the crosshair, by size,
// colour and alpha, and auto-fire, by the shoot input it writes. Each fixture builds the weapon
// and its own object in SetUp(), and the tests then change player state, inputs or targets and
// advance time before reading the result. The crosshair has to exist before startReady(), while
// auto-fire is added to a world already running.
class Crosshair : public WeaponsFixture {
 protected:
  void SetUp() override {
    addGun("Rifle");
    auto& o = world.scene().create("Crosshair");
    rect = &o.addComponent<eng::RectTransform>();
    // Set before the start, since the crosshair takes this size as the default that its later
    // sizes are measured against.
    rect->setSize({40, 40});
    group = &o.addComponent<eng::CanvasGroup>();
    image = &world.scene().create("Lines", &o.transform()).addComponent<eng::Image>();
    crosshair = &o.addComponent<CrosshairProceduralVantor>();
    startReady();
  }
  eng::RectTransform* rect = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::Image* image = nullptr;
  CrosshairProceduralVantor* crosshair = nullptr;
};

TEST_F(Crosshair, MovementStatesSetTheSizeAndFiringFlashesRed) {
  EXPECT_EQ(crosshair->defWidthHeight, eng::Vec2(40, 40));
  EXPECT_EQ(group->alpha, 1);
  states->currentPlayerState = PlayerStates::Running;
  world.run(0.2);
  // Running gives 40 * 0.2 * 2 = 16. Jumping must leave that 16 alone, walking brings it to 10 and
  // firing to 8, each within half a unit after 0.2 s.
  EXPECT_NEAR(rect->size().x, 40 * 0.2f * 2, 0.5f);
  states->currentPlayerState = PlayerStates::Jumping;
  world.run(0.2);
  EXPECT_NEAR(rect->size().x, 16, 0.5f) << "jumping changes nothing";
  states->currentPlayerState = PlayerStates::Walking;
  world.run(0.2);
  EXPECT_NEAR(rect->size().x, 10, 0.5f);
  EXPECT_EQ(image->color, eng::Color::white());
  inputs().shootInput = true;
  world.run(0.2);
  EXPECT_EQ(image->color, eng::Color::red());
  EXPECT_NEAR(rect->size().x, 8, 0.5f);
}

TEST_F(Crosshair, HiddenWhileAimingInTheInventoryDuringAThrowAndForMelee) {
  inputs().ironsightInput = true;
  steps();
  EXPECT_EQ(group->alpha, 0);
  // Each reason to hide is withdrawn before or as the next one is set, so every 0 has a single
  // cause. The 1 further down shows that the crosshair comes back once none is left.
  inputs().ironsightInput = false;
  inputs().inventoryInput = true;
  steps();
  EXPECT_EQ(group->alpha, 0);
  inputs().inventoryInput = false;
  ammo->isThrowing = true;
  steps();
  EXPECT_EQ(group->alpha, 0);
  ammo->isThrowing = false;
  steps();
  EXPECT_EQ(group->alpha, 1);
  eng::SceneObject& knife = world.scene().createInactive("Knife", &weaponCamera->transform());
  knife.addComponent<WeaponProceduralVantor>().weaponType = ::WeaponType::Melee;
  ammo->Initialize(knife, {});
  steps();
  EXPECT_EQ(group->alpha, 0);
  crosshair->disableCrosshair = true;
  // Back to the rifle, so that the flag and not the melee weapon accounts for the last 0.
  ammo->Initialize(weaponObject(0), {});
  steps();
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(Crosshair, StaysHiddenOnceThePlayerIsDead) {
  steps();
  // Shows the crosshair was visible before the death; without this the 0 at the end could have
  // been there all along.
  ASSERT_EQ(group->alpha, 1);
  controller->Die();
  world.run(2.0);  // past the death fade, every physics step of the crosshair included
  EXPECT_EQ(group->alpha, 0);
}

class AutoFire : public WeaponsFixture {
 protected:
  void SetUp() override {
    addGun("Rifle");
    startReady();
    autoFire = &world.scene().create("AutoFire").addComponent<AutoFireScript>();
    autoFire->Cam.reset(mainCamera);
    autoFire->AutoFire = true;
    steps();
  }
  AutoFireScript* autoFire = nullptr;
};

TEST_F(AutoFire, HoldsTheTriggerOnTargetsOnly) {
  inputs().shootInput = true;
  steps();
  EXPECT_FALSE(inputs().shootInput) << "nothing ahead: a held button has no lasting effect";

  auto& soldier = target("Soldier", "ShooterAI");
  soldier.addComponent<ShooterAIStateManager>();
  inputs().shootInput = true;
  steps();
  EXPECT_FALSE(inputs().shootInput) << "soldiers are never auto-targeted";
  // Removed so that the soldier does not stand in front of the next target.
  world.scene().destroy(soldier);

  auto& turret = target("Turret", "Turret");
  turret.addComponent<Turret>();
  steps(2);
  // The input was false after the soldier and the test has not set it since, so the script itself
  // is pulling the trigger.
  EXPECT_TRUE(inputs().shootInput);
  world.scene().destroy(turret);

  auto& dog = world.scene().create("Dog");
  dog.addComponent<ZombieDogAIController>();
  auto& leg = target("Leg", "MorviZombie");
  // The ray strikes the leg, which has only the tag; the dog's controller sits on the parent and
  // has to be found from there.
  leg.transform().setParent(&dog.transform());
  steps(2);
  EXPECT_TRUE(inputs().shootInput);

  autoFire->Toggle_Changed(false);
  // The script left the input at true, so it is cleared by hand. The dog is still ahead, and the
  // input staying false shows that the toggle took effect.
  inputs().shootInput = false;
  steps();
  EXPECT_FALSE(inputs().shootInput);
}

TEST_F(AutoFire, WallsStopTheTestRay) {
  // At 3 the wall is nearer than the turret at 6 and on the same line, and its Obstacle layer
  // makes it block the ray.
  auto& wall = target("Wall", "Untagged", 3);
  wall.setLayer(eng::project().layer("Obstacle"));
  auto& turret = target("Turret", "Turret", 6);
  turret.addComponent<Turret>();
  steps(2);
  EXPECT_FALSE(inputs().shootInput);
}

}  // namespace
}  // namespace weaponstest
