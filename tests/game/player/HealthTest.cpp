// Damage, invincibility, healing, fall damage, the health bars, and the death sequence.
#include "PlayerFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "items/PowerupsManager.h"
#include "level/GameOver.h"
#include "weapons/gc_AmmoManager.h"

namespace playertest {
namespace {

// Base of the health tests. Death is read from the controller being disabled and not from the hit
// points, because Die() can end the player while some are left.
class HealthTest : public PlayerFixture {
 protected:
  void SetUp() override {
    build();
    settle();
  }
  PlayerHealth& health() { return controller->Health; }
  bool dead() const { return !controller->enabled(); }
};

struct HitCase {
  int health, hit;
  bool dies;
  int left;
};

class HitTable : public HealthTest, public ::testing::WithParamInterface<HitCase> {};

// Damage is not clamped at zero: 10 - 25 leaves -15. Death and the camera shake exclude each
// other, so a killing hit must not start a shake that would compete with the death camera.
TEST_P(HitTable, OnlyAHitThatReachesZeroKills) {
  const HitCase& c = GetParam();
  health().currentHealth = c.health;
  health().OnDamage(c.hit);
  EXPECT_EQ(health().currentHealth, c.left);
  EXPECT_EQ(dead(), c.dies);
  EXPECT_EQ(GameOver::Instance->isGameOver, c.dies);
  EXPECT_EQ(controller->isRunning("ShakeCamera"), !c.dies);
}

INSTANTIATE_TEST_SUITE_P(Player, HitTable,
                         ::testing::Values(HitCase{1, 1, true, 0}, HitCase{2, 1, false, 1}, HitCase{100, 99, false, 1},
                                           HitCase{10, 25, true, -15}));

// Invincibility removes only the loss of hit points; shake, vignette and sound must still start
// within the call. The vignette's alpha is raised by its coroutine, hence the five frames before
// it is read.
TEST_F(HealthTest, InvincibleHitShakesFlashesAndSoundsWithoutHurting) {
  auto& powerups = world.scene().create("Powerups").addComponent<PowerupsManager>();
  powerups._Invincibility.isActive = true;
  health().HitSounds.push_back(clip("test-hit"));
  health().OnDamage(30);
  EXPECT_EQ(health().currentHealth, 100);
  EXPECT_TRUE(controller->isRunning("ShakeCamera"));
  EXPECT_TRUE(controller->isRunning("ShowDamageVignette"));
  EXPECT_TRUE(health().source->isPlaying());
  frames(5);
  EXPECT_GT(vignette->alpha, 0);
}

// Both ends are clamped: 90 + 30 stops at 100, and a negative kit of 5 - 20 stops at 0. The
// display is compared without running a frame, so the pickup itself has to pass the new value on.
TEST_F(HealthTest, HealingIsClampedToTheMaximum) {
  const struct {
    int before, heal, after;
  } cases[] = {{100, 50, 100}, {40, 30, 70}, {90, 30, 100}, {5, -20, 0}};
  for (const auto& c : cases) {
    health().currentHealth = c.before;
    controller->HealthkitPickup(c.heal);
    EXPECT_EQ(health().currentHealth, c.after) << c.before << " + " << c.heal;
    EXPECT_EQ(display->currentHealth, c.after);
  }
}

// The threshold of 2 seconds is inclusive. Past it the whole fall counts and not just the excess:
// 2.0 seconds cost 50 hit points.
TEST_F(HealthTest, FallDamageStartsAtTheThreshold) {
  health().CalculateFallDamage(1.9f);
  EXPECT_EQ(health().currentHealth, 100);
  EXPECT_FALSE(world.log().contains("Fall Damage : "));
  health().CalculateFallDamage(2.0f);
  EXPECT_EQ(health().currentHealth, 50);
  EXPECT_TRUE(world.log().contains("Fall Damage : 50"));
}

// After a hit of 40 the health bar heads for 0.6 at once while the damage bar lags behind it. The
// check above 0.7 proves the lag, and the one after 20 more frames proves that it ends.
TEST_F(HealthTest, HitBarsDropAndTheDamageBarFollows) {
  frames(200);  // the start-up fill of the bars
  EXPECT_NEAR(healthBar->fillAmount, 1, 1e-3f);
  EXPECT_NEAR(damageBar->fillAmount, 1, 1e-3f);
  health().OnDamage(40);
  frames(5);  // half the lerp duration
  EXPECT_NEAR(healthBar->fillAmount, 0.6f, 0.05f);
  EXPECT_GT(damageBar->fillAmount, 0.7f);
  frames(20);
  EXPECT_NEAR(damageBar->fillAmount, healthBar->fillAmount, 0.05f);
}

// Hit points still drop during the death sequence, from 100 to 90, but no effect may start that
// moves the camera or tints the screen.
TEST_F(HealthTest, HitDuringTheDeathCameraGivesNoShakeAndNoVignette) {
  controller->Die();  // as an explosion does, with hit points left
  frames(40);
  ASSERT_TRUE(health().deathVantor.insideCoroutine);
  // The vignette must be idle beforehand; otherwise the check after the hit could not tell a new
  // one from an old one.
  ASSERT_FALSE(controller->isRunning("ShowDamageVignette"));
  health().OnDamage(10);
  EXPECT_EQ(health().currentHealth, 90);
  EXPECT_FALSE(controller->isRunning("ShakeCamera"));
  EXPECT_FALSE(controller->isRunning("ShowDamageVignette"));
  frames(100);
  EXPECT_FALSE(health().deathVantor.insideCoroutine);
}

// The time scale, the controller, the camera and the game over flag must all change inside
// OnDamage. The camera's move and the fading HUD take time and are read after 150 frames.
TEST_F(HealthTest, DeathStopsTheControllerMovesTheCameraAndOpensGameOver) {
  eng::time().setScale(0.5f);  // slowed by the iron sight
  health().OnDamage(100);
  EXPECT_FLOAT_EQ(eng::time().scale(), 1);
  EXPECT_FALSE(controller->enabled());
  EXPECT_FALSE(camera->enabled());
  EXPECT_TRUE(GameOver::Instance->isGameOver);
  // Forward stays held, so the unchanged position shows that input no longer reaches the dead
  // player.
  eng::input().setAxis("Vertical", 1);
  const eng::Vec3 start = position();
  frames(150);
  EXPECT_EQ(position(), start);
  const eng::Transform& cam = camera->transform();
  EXPECT_NEAR(glm::length(cam.localPosition()), 0, 0.02f);
  // Euler angles may come back a full turn away, such as 390 for 30, so the wrapped difference is
  // compared.
  EXPECT_NEAR(eng::mathx::deltaAngle(cam.localEulerAngles().z, 30), 0, 0.5f);
  EXPECT_LT(hud->getComponent<eng::CanvasGroup>()->alpha, 0.05f);
}

// The mobile rig is optional: DisableUI has to fade the rest of the HUD when it is absent.
TEST_F(HealthTest, HudFadeRunsWithAndWithoutTheMobileRig) {
  auto& rig = world.scene().create("Mobile Controls Rig");
  auto& rigGroup = rig.addComponent<eng::CanvasGroup>();
  display->DisableUI();
  frames(100);
  for (const char* name : {"HUD", "Crosshair", "ScreenVignett"})
    EXPECT_LT(world.scene().find(name)->getComponent<eng::CanvasGroup>()->alpha, 0.05f) << name;
  EXPECT_LT(rigGroup.alpha, 0.05f);

  // Removed at once, so that the second call cannot find it. The alpha goes back to 1 because the
  // HUD is already faded and would pass without a second fade.
  world.scene().destroyImmediate(rig);
  world.scene().find("HUD")->getComponent<eng::CanvasGroup>()->alpha = 1;
  display->DisableUI();
  frames(100);
  EXPECT_LT(hud->getComponent<eng::CanvasGroup>()->alpha, 0.05f);
}

// Forward is held through the death, so only the death can end the steps. Each of the last 100
// frames is checked, since a short step could start and finish between two distant checks.
TEST_F(HealthTest, FootstepsEndWithDeathEvenWithHitPointsLeft) {
  controller->Locomotion.FootStepSounds_Slow = {clip("test-step")};
  eng::input().setAxis("Vertical", 1);
  eng::AudioSource& steps = *controller->Locomotion.footStepSource;
  ASSERT_TRUE(world.runUntil([&] { return steps.voiceCount() > 0; }, 100)) << "steps while walking";
  ASSERT_EQ(state(), PlayerStates::Walking);
  controller->Die();  // as an explosion does
  frames(30);         // the last step fades out
  for (int i = 0; i < 100; ++i) {
    frames(1);
    EXPECT_EQ(steps.voiceCount(), 0);
  }
}

class WeaponAtDeath : public HealthTest {
 protected:
  // Puts a gun in the player's hands: a child of the camera, registered as the current weapon. The
  // barrel is a child on the same layer, there to show whether a layer change reaches the whole
  // hierarchy. Call it before Die(), which acts on the current weapon.
  eng::SceneObject& weapon() {
    auto& ammo = world.scene().create("Ammo").addComponent<gc_AmmoManager>();
    auto& w = world.scene().create("Gun", &camera->transform());
    w.transform().setLocalPosition({0, 0, 1});  // in front of the capsule
    w.setLayer(eng::project().layer("Weapon"));
    world.scene().create("Barrel", &w.transform()).setLayer(eng::project().layer("Weapon"));
    ammo._currentWeapon.reset(&w);
    return w;
  }
};

TEST_F(WeaponAtDeath, KeptWeaponIsHidden) {
  eng::SceneObject& w = weapon();
  controller->Die();
  EXPECT_FALSE(w.activeSelf());
  EXPECT_EQ(w.transform().parent(), &camera->transform());
}

// The weapon must be let go completely in the call to Die(): no longer the current weapon, without
// a parent, and with a rigid body. The barrel changes layer with it, and the later drop in height
// shows that the body really falls.
TEST_F(WeaponAtDeath, DismemberedWeaponFallsAwayOnTheDefaultLayer) {
  health().deathVantor.dismemberWeapon = true;
  eng::SceneObject& w = weapon();
  const float startY = w.transform().position().y;
  controller->Die();
  EXPECT_FALSE(gc_AmmoManager::Instance->_currentWeapon);
  EXPECT_EQ(w.transform().parent(), nullptr);
  ASSERT_NE(w.getComponent<eng::RigidBody>(), nullptr);
  EXPECT_EQ(w.layer(), 0);
  EXPECT_EQ(w.transform().child(0)->object().layer(), 0);
  frames(20);
  EXPECT_LT(w.transform().position().y, startY);
}

}  // namespace
}  // namespace playertest
