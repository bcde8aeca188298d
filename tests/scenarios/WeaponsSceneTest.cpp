// The player's weapons from their content files in the test yard: the first weapon is raised
// with its counts on the heads-up display, a shot strikes the slope ahead, the next-weapon key
// switches, aiming zooms and slows time, reload refills, the plasma launcher's bolts fly from
// their pool and come back, and the grenade shown in the hand rests at its pose.
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "player/VantorFPSController.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

namespace {

// Each test gets a fresh TestWorld with its systems in place, but the scene comes only from
// load(), which the test calls first. Loading sits in a void method because the ASSERT macros need
// one and can't be used in a constructor.
class WeaponsScene : public ::testing::Test {
 protected:
  WeaponsScene() {
    // Input is shared by the whole process, so a key left down by an earlier test would otherwise
    // reach this one.
    eng::input().reset();
    eng::input().setScreenSize({1280, 720});
    world.engine().addSystem<eng::InputSystem>();
    world.engine().addSystem<eng::UiSystem>();
    world.engine().addSystem<eng::PhysicsWorld>();
    world.engine().addSystem<eng::AnimationSystem>();
  }
  ~WeaponsScene() override {
    eng::input().reset();
    // The aiming test slows the clock and the scale is global, so it is put back for the tests
    // that follow.
    eng::time().setScale(1);
  }

  void load() {
    const eng::LoadResult r = eng::loadSceneFile(world.scene(), eng::scenePath("PlayerTest"));
    ASSERT_TRUE(r.ok) << r.error;
    ammo = gc_AmmoManager::Instance.get();
    ASSERT_NE(ammo, nullptr);
    world.run(0.8);
    // The first weapon is still being raised when the scene starts; the tests begin once
    // isEquipping has dropped.
    world.runUntil([&] { return !ammo->isEquipping; }, 200);
  }
  // Holds the key for `frames` steps, then gives the release a step of its own so that the next
  // tap counts as a new press.
  void tap(eng::Key k, int frames = 2) {
    eng::input().setKey(k, true);
    world.step(frames);
    eng::input().setKey(k, false);
    world.step(1);
  }
  // Empty when no weapon is in hand, so a comparison fails with a readable message instead of
  // following a null.
  std::string current() { return ammo->_currentWeapon ? ammo->_currentWeapon->name : std::string(); }
  void settle() { world.runUntil([&] { return !ammo->isEquipping; }, 300); }
  // The named object must be in the scene and carry a Text, as both pointers are followed
  // directly.
  std::string text(const char* name) { return world.scene().find(name)->getComponent<eng::Text>()->text; }

  eng::TestWorld world;
  // Null until load() has found the instance; current() and settle() follow it.
  gc_AmmoManager* ammo = nullptr;
};

TEST_F(WeaponsScene, ThePistolIsRaisedWithItsCountsAndAShotLeavesAnImpact) {
  load();
  EXPECT_EQ(current(), "Pistol");
  EXPECT_TRUE(ammo->_currentWeapon->activeInHierarchy());
  EXPECT_EQ(world.scene().find("WeaponHUD")->getComponent<eng::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(world.scene().find("CurrentWeaponImage")->getComponent<eng::Image>()->sprite.name, "WeaponIconPistol");
  EXPECT_EQ(text("currentWeaponCurrentAmmoText"), "12");
  EXPECT_EQ(text("currentWeaponTotalAmmoText"), "96");
  EXPECT_EQ(world.log().count("error"), 0);

  // Nothing may be there beforehand, or finding an impact after the shot would prove nothing.
  EXPECT_EQ(world.scene().find("Impact (Clone)"), nullptr);
  tap(eng::Key::Mouse0);
  // The key is down for two frames and still costs one round: 12 becomes 11.
  EXPECT_EQ(text("currentWeaponCurrentAmmoText"), "11");
  eng::SceneObject* impact = world.scene().find("Impact (Clone)");
  ASSERT_NE(impact, nullptr) << "an impact effect where the shot struck";
  ASSERT_NE(impact->transform().parent(), nullptr);
  EXPECT_GT(impact->transform().position().z, 10) << "on the slope ahead of the player";
  auto* shooter = ammo->_currentWeapon->getComponent<WeaponShooter>();
  EXPECT_GE(shooter->weaponSoundProperties.source->voiceCount(), 1) << "the shot sounds";
  world.run(1.1);
  EXPECT_EQ(world.scene().find("Impact (Clone)"), nullptr) << "gone after a second";
}

TEST_F(WeaponsScene, TheNextWeaponKeySwitchesAimingZoomsAndReloadRefills) {
  load();
  tap(eng::Key::E);
  settle();
  EXPECT_EQ(current(), "Rifle");
  EXPECT_EQ(text("currentWeaponCurrentAmmoText"), "30");

  // Held for 20 frames, the rifle goes on firing: four rounds leave, 30 - 4 = 26.
  eng::input().setKey(eng::Key::Mouse0, true);
  world.step(20);
  eng::input().setKey(eng::Key::Mouse0, false);
  world.step(1);
  EXPECT_EQ(text("currentWeaponCurrentAmmoText"), "26");
  tap(eng::Key::R);
  EXPECT_TRUE(ammo->isReloading);
  EXPECT_EQ(text("currentWeaponCurrentAmmoText"), "26") << "the counter waits for the motion";
  // Both counts are read only after isReloading drops; the four rounds fired are put back, 26 + 4
  // = 30.
  world.runUntil([&] { return !ammo->isReloading; }, 300);
  EXPECT_EQ(text("currentWeaponCurrentAmmoText"), "30");
  EXPECT_EQ(text("currentWeaponTotalAmmoText"), "176");

  eng::input().setKey(eng::Key::Mouse1, true);
  // Zoom and slow motion get 60 frames to reach their values, hence tolerances rather than exact
  // matches.
  world.step(60);
  EXPECT_NEAR(eng::time().scale(), 0.5f, 0.05f);
  EXPECT_NEAR(eng::Camera::main()->fieldOfView, 45, 1);
  eng::input().setKey(eng::Key::Mouse1, false);
  world.step(60);
  EXPECT_GT(eng::time().scale(), 0.9f);
}

TEST_F(WeaponsScene, PlasmaBoltsFlyFromTheirPoolAndComeBack) {
  load();
  auto* handler = VantorFPSController::Instance->object().getComponent<WeaponHandler>();
  ASSERT_NE(handler, nullptr);
  // Equips directly instead of by key. The name check below stops the test here if these arguments
  // come to mean another weapon.
  handler->EquipWeapon(0, 5);
  settle();
  ASSERT_EQ(current(), "Plasma Launcher");
  ProjectilesPooler* pooler = ProjectilesPooler::Instance.get();
  ASSERT_NE(pooler, nullptr);
  ASSERT_EQ(pooler->PoolDictionary["Bullet"].size(), 12u);
  tap(eng::Key::Mouse0);
  // One entry fewer means the bolt is in flight: 12, then 11, then 12 again once it is returned.
  EXPECT_EQ(pooler->PoolDictionary["Bullet"].size(), 11u);
  EXPECT_TRUE(world.runUntil([&] { return pooler->PoolDictionary["Bullet"].size() == 12u; }, 400))
      << "the bolt struck the slope ahead and went back";
}

TEST_F(WeaponsScene, TheGrenadeShownInTheHandRestsAtItsPoseAndWarnsOfNothing) {
  load();
  eng::Transform* hidden = VantorFPSController::Instance->transform().find("Main Camera/Weapon Camera/Grenade");
  ASSERT_NE(hidden, nullptr);
  eng::SceneObject* grenade = &hidden->object();
  // Copied before the object is shown, so drift over the two seconds is measured from the pose it
  // had in the scene.
  const eng::Vec3 rest = grenade->transform().localPosition();
  grenade->setActive(true);  // as the throwables show it
  world.run(2.0);
  EXPECT_LT(eng::mathx::distance(grenade->transform().localPosition(), rest), 1e-3f);
  // Goes through the whole log, so a warning raised while the scene loaded fails the test too.
  for (const eng::log::Line& line : world.log().lines())
    EXPECT_NE(line.level, eng::log::Level::Warning) << line.text;
}

}  // namespace
