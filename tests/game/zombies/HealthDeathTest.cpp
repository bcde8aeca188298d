// Health, hit reactions and the two deaths: one kill per zombie whatever happens after it died,
// the ragdoll's explosion, headshots, the health bar and the fade.
#include <string>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "level/GameControllerScript.h"
#include "player/VantorFPSController.h"
#include "zombies/AIDamageRegion.h"
#include "zombies/Healthbar.h"
#include "zombies/ZombieHead.h"

namespace zombietest {
namespace {

// Damages zombies in a baked level and checks the consequences, from a single hit reaction to a
// death that is counted once. Body hits go straight to onDamage; a head shot calls OnHeadShot
// first and then the same onDamage with this fixed amount, five times the 100 health the bar test
// reads. State and kill count are checked right after the call, while glides, fades, physics and
// removals need the clock to run. SetUp creates the level controller before a test spawns its
// zombies, and the kills are read from it.
constexpr int kHeadShotDamage = 500;

class Death : public ZombieWorld {
 protected:
  void SetUp() override {
    bake();
    controller = &level();
  }
  // By default the zombie dies by animation and does not fade, so its object and state manager
  // remain to be inspected after death. The settings are applied while spawning, before the first
  // hit.
  MorviZombieStateManager& victim(DeathType type = DeathType::Animation, bool fade = false, eng::Vec3 at = {0, 0, 0}) {
    return spawn(at, [&](MorviZombieStateManager& z) {
      z.ZombieHealthStats._DeathType = type;
      z.ZombieHealthStats.fadeZombieMesh = fade;
    });
  }
  ZombieHead& head(MorviZombieStateManager& z) { return *z.object().getComponentInChildren<ZombieHead>(true); }
  // What a bullet does to a head collider.
  static void shootHead(ZombieHead& h) {
    h.OnHeadShot();
    // The lookup can fail: a ragdoll death without a fade removes the state manager, and then the
    // shot deals no damage.
    if (auto* z = h.object().getComponentInParent<MorviZombieStateManager>()) z->ZombieHealthStats.onDamage(kHeadShotDamage);
  }
  int headshotTexts() {
    int n = 0;
    world.scene().forEachObject(true, [&](eng::SceneObject& o) {
      // The exact clone name keeps the inactive template, named "Headshot Text", out of the count.
      n += o.name == "Headshot Text (Clone)";
      return true;
    });
    return n;
  }
  int sounds(MorviZombieStateManager& z) { return z.ZombieSFX._source->voiceCount(); }

  GameControllerScript* controller = nullptr;
};

TEST_F(Death, SuccessiveHitsCycleThroughTheReactions) {
  MorviZombieStateManager& z = victim();
  std::vector<int> ids;
  for (int hit = 0; hit < 4; ++hit) {
    z.ZombieHealthStats.onDamage(1);
    ids.push_back(z._animator->getInt("HitID"));
  }
  // Three reactions numbered from 1, so the fourth hit wraps to 1 and not to 0. No time passes
  // between the hits, which shows that the cycle does not wait for a reaction to finish.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(Death, WithoutHitReactionsEveryHitPlaysTheFirstAndSaysSoOnce) {
  // Zero reactions is the edge case for a cycle that wraps by their number: HitID has to stay at
  // 1, and three hits must leave one warning, not three.
  MorviZombieStateManager& z = spawn({0, 0, 0}, [](MorviZombieStateManager& m) { m.ZombieHealthStats.hitReactionsAvailable = 0; });
  for (int hit = 0; hit < 3; ++hit) {
    z.ZombieHealthStats.onDamage(1);
    EXPECT_EQ(z._animator->getInt("HitID"), 1);
  }
  EXPECT_EQ(world.log().count("no hit reactions"), 1);
}

TEST_F(Death, AHitFreezesTheZombieForTheReactionAndTheCooldown) {
  MorviZombieStateManager& z = victim();
  z.ZombieHealthStats.onDamage(1);
  // The freeze starts with the reaction, not inside onDamage, so it gets up to half a second to
  // appear.
  ASSERT_TRUE(runUntil([&] { return z.ZombieHealthStats.DisableMotion; }, 0.5));
  EXPECT_TRUE(z.ZombieHealthStats.cooldown);
  ASSERT_TRUE(runUntil([&] { return !z.ZombieHealthStats.DisableMotion; }, 2));
  const double reactionEnd = eng::time().now();
  EXPECT_TRUE(z.ZombieHealthStats.cooldown) << "the freeze outlasts the reaction";
  ASSERT_TRUE(runUntil([&] { return !z.ZombieHealthStats.cooldown; }, 2));
  // The cooldown is timed from the end of the reaction, not from the hit. Total standstill is
  // therefore the reaction plus _cooldownTimer, checked to within two frames.
  EXPECT_NEAR(eng::time().now() - reactionEnd, z.ZombieHealthStats._cooldownTimer, 2 * kDt);
}

TEST_F(Death, AHitTurnsTheZombieToTheCamera) {
  eng::SceneObject& camera = world.scene().create("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition({5, 1.7f, 0});
  MorviZombieStateManager& z = victim();
  z.ZombieHealthStats.onDamage(1);
  // The height difference is kept, so the zombie tilts up towards the camera instead of just
  // turning on the spot.
  const eng::Vec3 toCamera = eng::mathx::normalizeSafe(camera.transform().position() - z.transform().position());
  EXPECT_NEAR(eng::mathx::angle(z.transform().forward(), toCamera), 0, 0.01f);
  // A body tilted by the pitch of its view has an up.y equal to the cosine of that pitch. Here the
  // direction is about (0.947, 0.322, 0), so up.y should be sqrt(1 - 0.322 * 0.322), about 0.947.
  // Any roll would make it smaller.
  EXPECT_NEAR(z.transform().up().y, std::sqrt(1 - toCamera.y * toCamera.y), 1e-3f) << "world up as its up";
}

TEST_F(Death, AHitThatLeavesExactlyZeroKills) {
  MorviZombieStateManager& z = victim();
  // Boundary case: the damage equals the full health, so death must come at 0 and not first below
  // it.
  z.ZombieHealthStats.onDamage(z.ZombieHealthStats.Health);
  EXPECT_EQ(z.ZombieHealthStats.CurrentHealth, 0);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Die);
  EXPECT_EQ(controller->EnemiesKilled, 1);
}

TEST_F(Death, AKillingHitStillPlaysAHurtSound) {
  MorviZombieStateManager& z = victim();
  // Counted as a difference, so voices already playing do not matter; the fatal hit adds exactly
  // one.
  const int before = sounds(z);
  z.ZombieHealthStats.onDamage(1000);
  EXPECT_EQ(sounds(z), before + 1);
}

TEST_F(Death, WithoutSoundsHitsAndDeathAreSilentAndSaySoOnce) {
  auto silent = [](MorviZombieStateManager& m) {
    m.ZombieHealthStats._DeathType = DeathType::Animation;
    m.ZombieSFX._hurtSFX.clear();
    m.ZombieSFX._attackSFX.clear();
  };
  MorviZombieStateManager& a = spawn({0, 0, 0}, silent);
  MorviZombieStateManager& b = spawn({3, 0, 0}, silent);
  // One zombie survives its hit and the other dies, so both paths run without clips. The
  // missing-clip warnings are shared: two zombies still log each of them once.
  a.ZombieHealthStats.onDamage(10);
  b.ZombieHealthStats.onDamage(1000);
  EXPECT_EQ(sounds(a), 0);
  EXPECT_EQ(sounds(b), 0);
  EXPECT_EQ(b.currentZombieState, ZombieStates::Die);
  EXPECT_EQ(controller->EnemiesKilled, 1);
  EXPECT_EQ(world.log().count("no hurt sounds"), 1);
  EXPECT_EQ(world.log().count("no attack sounds"), 1);
}

TEST_F(Death, AnAnimatedDeathReportsOneKillAndStaysDead) {
  MorviZombieStateManager& z = victim();
  // Standing where a living zombie would attack, the player makes the final health check
  // meaningful.
  VantorFPSController& p = player({0, 0, 3});  // in sight and in reach
  EXPECT_EQ(controller->TotalEnemies, 1);
  z.ZombieHealthStats.onDamage(150);
  EXPECT_EQ(controller->EnemiesKilled, 1);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Die);
  // Checked before any frame is stepped: the colliders go off within the killing call, so the
  // corpse stops blocking at once.
  for (const auto& c : z.AllColliders) EXPECT_FALSE(c->enabled()) << c->object().name;
  eng::SceneObject* sensor = z.transform().find("Sensor Trigger") ? &z.transform().find("Sensor Trigger")->object() : nullptr;
  ASSERT_NE(sensor, nullptr);
  EXPECT_FALSE(sensor->getComponent<eng::Collider>()->enabled());

  // The scans keep running, the head collider comes back, and more hits land: still one death.
  run(3);
  // By now the head's delayed re-enabling, 2 s after the start, has run despite the death. The
  // corpse can be struck again, which is the case that could count a second kill.
  ZombieHead& h = head(z);
  EXPECT_TRUE(h.object().getComponent<eng::Collider>()->enabled()) << "re-enabled 2 s after the start";
  shootHead(h);
  z.ZombieHealthStats.onDamage(10);
  run(1);
  EXPECT_EQ(controller->EnemiesKilled, 1);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Die);
  // The agent, the root body and the position marker are gone altogether, not just disabled, so
  // code that runs after death has to cope with null.
  EXPECT_EQ(z.object().getComponent<eng::NavMeshAgent>(), nullptr);
  EXPECT_EQ(z.object().getComponent<eng::RigidBody>(), nullptr);
  EXPECT_EQ(z.chaseBehaviour.lastPlayerPosition.get(), nullptr);
  EXPECT_EQ(p.Health.currentHealth, p.Health.Health) << "a dead zombie attacks no one";
}

TEST_F(Death, ARagdollDeathReportsOneKillAndFreesTheBones) {
  // Fading keeps the state manager in place, so z stays valid for the later hits in this test.
  MorviZombieStateManager& z = victim(DeathType::Ragdoll, true);
  z.ZombieHealthStats.onDamage(100);
  EXPECT_EQ(controller->EnemiesKilled, 1);
  EXPECT_FALSE(z._animator->enabled());
  // Without this check an empty list would let the loop below pass without testing a single bone.
  ASSERT_FALSE(z.AllChildRBodies.empty());
  for (const auto& body : z.AllChildRBodies) {
    EXPECT_FALSE(body->isKinematic()) << body->object().name;
    // The opposite of an animated death: here the bone colliders have to be on, or the loose limbs
    // would fall through the ground.
    EXPECT_TRUE(body->object().getComponent<eng::Collider>()->enabled()) << body->object().name;
    EXPECT_EQ(body->object().tag, "MorviZombie");
  }
  // Hits on the loose body parts while it fades: no second kill.
  world.step(1, kDt);
  shootHead(head(z));
  z.ZombieHealthStats.onDamage(20);
  EXPECT_EQ(controller->EnemiesKilled, 1);
}

TEST_F(Death, ARagdollWithoutFadeLosesItsStateManager) {
  MorviZombieStateManager& z = victim(DeathType::Ragdoll, false);
  // Taken before the kill, because z refers to a component that is gone after the next frame; the
  // root object outlives it.
  eng::SceneObject& root = z.object();
  z.ZombieHealthStats.onDamage(100);
  world.step(1, kDt);
  EXPECT_EQ(root.getComponent<MorviZombieStateManager>(), nullptr);
  EXPECT_EQ(controller->EnemiesKilled, 1);
  EXPECT_NE(root.transform().find("Hips"), nullptr) << "the body stays";
}

TEST_F(Death, TheRagdollIsThrownFromItsChestWhereverTheZombieStands) {
  // Far from the world's origin, so an explosion centred near it would not reach the body.
  MorviZombieStateManager& z = victim(DeathType::Ragdoll, true, {15, 0, 15});
  // Read while the zombie is still in its pose, before the explosion moves the bones.
  const eng::Vec3 chest = z.ragdollExplosionCentre();
  EXPECT_LT(eng::mathx::distance(chest, z._animator->getBoneTransform(eng::HumanBone::Chest)->position()), 1e-5f);
  auto body = [&](const char* bone) { return z._animator->findBone(bone)->object().getComponent<eng::RigidBody>(); };
  z.ZombieHealthStats.onDamage(100);
  world.step(1, kDt);
  // The arms on either side of the chest fly apart.
  EXPECT_LT(body("LeftUpperArm")->velocity().x, -1.0f);
  EXPECT_GT(body("RightUpperArm")->velocity().x, 1.0f);
}

TEST_F(Death, AHeadshotIsReportedAndKills) {
  eng::SceneObject& text = world.scene().createInactive("Headshot Text");
  controller->HeadshotText.reset(&text);
  MorviZombieStateManager& z = victim();
  // Passes the 2 s during which the head collider is off, so the shot comes when a bullet could
  // really land.
  run(2.1);
  ZombieHead& h = head(z);
  ASSERT_TRUE(h.GCS);
  shootHead(h);
  EXPECT_TRUE(world.log().contains("OnHeadShot"));
  EXPECT_FALSE(h.Head->activeSelf()) << "the head mesh is removed";
  EXPECT_EQ(headshotTexts(), 1);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Die);
  EXPECT_EQ(controller->EnemiesKilled, 1);
}

TEST_F(Death, AHeadshotInTheBonusRoundMakesTheTextTwice) {
  eng::prefs().setInt("BounsRound", 1);
  eng::SceneObject& text = world.scene().createInactive("Headshot Text");
  controller->HeadshotText.reset(&text);
  MorviZombieStateManager& z = victim();
  world.step(1, kDt);
  // Called without the damage that normally follows, so both texts come from the head shot report
  // itself.
  head(z).OnHeadShot();
  EXPECT_EQ(headshotTexts(), 2);
}

TEST_F(Death, AHeadWithoutItsMeshIsStillReported) {
  MorviZombieStateManager& z = victim();
  world.step(1, kDt);
  ZombieHead& h = head(z);
  // The missing mesh is logged, but it must not stop the report: listeners still hear the event
  // once.
  h.Head.reset();
  int heard = 0;
  controller->OnHeadShotEvents.addListener([&] { ++heard; });
  h.OnHeadShot();
  EXPECT_TRUE(world.log().contains("Head is null"));
  EXPECT_EQ(heard, 1);
}

TEST_F(Death, AHeadThatIsARagdollBodyCannotBeHitForTwoSeconds) {
  MorviZombieStateManager& z = victim();
  eng::Collider* collider = head(z).object().getComponent<eng::Collider>();
  // The two checks fall at 1.9 s and 2.1 s, on either side of the 2 s limit.
  run(1.9);
  EXPECT_FALSE(collider->enabled());
  run(0.2);
  EXPECT_TRUE(collider->enabled());
}

TEST_F(Death, TheHealthBarGlidesToTheHealthAndGoesAtZero) {
  MorviZombieStateManager& z = victim();
  world.step(1, kDt);
  zombies::Healthbar* bar = z.ZombieHealthStats.healthBar.get();
  ASSERT_NE(bar, nullptr);
  eng::Slider* slider = bar->healthSlider.get();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->maxValue, 100);
  EXPECT_EQ(slider->value(), 100);
  EXPECT_EQ(bar->object().getComponent<eng::CanvasGroup>()->alpha, 0) << "hidden until hit";
  EXPECT_GT(bar->transform().position().y - z.transform().position().y, 1.9f) << "floats above the head";

  z.ZombieHealthStats.onDamage(40);
  EXPECT_EQ(bar->object().getComponent<eng::CanvasGroup>()->alpha, 1);
  run(0.3);
  // 100 - 40 = 60, with a margin of 2 because the slider glides to its value instead of jumping.
  EXPECT_NEAR(slider->value(), 60, 2);
  eng::SceneObject* barObject = &bar->object();
  // Uses up the remaining 60 exactly, so the glide ends at 0 and the bar is removed.
  z.ZombieHealthStats.onDamage(60);
  run(0.3);
  // Looked up by name under the zombie, since the bar pointer must not be used once its object is
  // destroyed.
  EXPECT_FALSE(z.transform().find("Healthbar")) << "removed after the glide to 0";
  (void)barObject;
}

TEST_F(Death, AFadingZombieIsRemovedAfterTheDelayAndTheFade) {
  MorviZombieStateManager& z = victim(DeathType::Animation, true);
  // A Ref turns empty when its object is destroyed, so it can still be tested after the removal,
  // when z can no longer be used.
  eng::Ref<eng::SceneObject> root(&z.object());
  const float total = z.ZombieHealthStats.fadeDelay + z.ZombieHealthStats.fadeDuration;
  z.ZombieHealthStats.onDamage(100);
  // Stops 0.1 s short of delay plus fade; the next run ends 0.1 s past it.
  run(total - 0.1);
  EXPECT_TRUE(root);
  run(0.2);
  EXPECT_FALSE(root);
  EXPECT_EQ(controller->EnemiesKilled, 1);
}

TEST_F(Death, ADamageRegionHurtsAZombieAboutOncePerSecond) {
  eng::SceneObject& region = world.scene().create("Region");
  auto& box = region.addComponent<eng::BoxCollider>();
  box.setSize({4, 2, 4});
  box.setTrigger(true);
  // Centred at height 1 with a height of 2, the box reaches from the ground to 2 and extends 2
  // units to each side of the spawn point.
  region.transform().setPosition({0, 1, 0});
  auto& hazard = region.addComponent<AIDamageRegion>();
  MorviZombieStateManager& z = spawn({0, 0, 0}, [](MorviZombieStateManager& m) { m.patrolBehaviour.PatrolDelay = 0; });
  run(3.05);
  const int taken = z.ZombieHealthStats.Health - z.ZombieHealthStats.CurrentHealth;
  EXPECT_EQ(taken % hazard.DamagePerSecond, 0);
  // The remainder check above makes this division exact. In 3.05 s there are three whole seconds,
  // and a fourth helping is allowed because the first may fall right on entry.
  EXPECT_GE(taken / hazard.DamagePerSecond, 3);
  EXPECT_LE(taken / hazard.DamagePerSecond, 4);
}

}  // namespace
}  // namespace zombietest
