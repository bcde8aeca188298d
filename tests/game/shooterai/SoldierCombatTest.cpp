// Soldiers fighting on the test level: the fire period and the reload, the damage roll, the aim
// debug switch, which targets each side takes, a soldier shot by another fighting back, and death.
#include <set>

#include "SoldierFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "level/GameControllerScript.h"
#include "player/VantorFPSController.h"

namespace zombietest {
namespace {

class SoldierCombat : public SoldierWorld {
 protected:
  // Counts the hits a player takes and the amounts, frame by frame.
  struct HitLog {
    int hits = 0;
    std::set<int> amounts;
    int last = 0;
    // Only a fall in health counts as a hit; a rise just moves the mark. Two hits within one frame
    // would be logged as one with their sum, so the frame must stay shorter than the fire period.
    void watch(const VantorFPSController& p) {
      if (p.Health.currentHealth < last) {
        ++hits;
        amounts.insert(last - p.Health.currentHealth);
      }
      last = p.Health.currentHealth;
    }
  };
  HitLog runWatching(const VantorFPSController& p, double seconds) {
    HitLog log;
    // Starting from the present health lets a hit in the very first frame count. From 0, that
    // frame would only set the mark.
    log.last = p.Health.currentHealth;
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      world.step(1, kDt);
      log.watch(p);
    }
    return log;
  }
};

// The magazine is cut to 3 so that it runs dry within the test. With shots at about 0, 1 and 2 s,
// a window of 2.5 s holds all three and ends before a fourth would be due.
TEST_F(SoldierCombat, FiresOncePerFireDelayFromTheFirstStepAndReloadsOnceWhenEmpty) {
  VantorFPSController& p = sturdyPlayer({0, 0, 7});
  ShooterAIStateManager& s = enemy({0, 0, 0}, 0, [](ShooterAIStateManager& s) { s.WeaponBehaviour.Ammo = 3; });
  ASSERT_TRUE(runUntil([&] { return s.currentShooterState == ShooterAIStates::Firing; }, 1));
  EXPECT_EQ(s.AttackBehaviour.Player.get(), &p);
  // Three rounds a second apart (the first at once), then the reload, then it fires again.
  const HitLog first = runWatching(p, 2.5);
  EXPECT_EQ(first.hits, 3);
  EXPECT_EQ(s.WeaponBehaviour.Ammo, 0);
  // The animator's flag marks both ends of the reload: this wait catches its start, the next one
  // its end, when the magazine must be full again.
  ASSERT_TRUE(runUntil([&] { return s._animator->getBool("isReloading"); }, 2)) << "the reload starts";
  EXPECT_EQ(s.currentShooterState, ShooterAIStates::Reload);
  ASSERT_TRUE(runUntil([&] { return !s._animator->getBool("isReloading"); }, 4));
  EXPECT_EQ(s.WeaponBehaviour.Ammo, 3) << "the reload refilled the magazine";
  EXPECT_EQ(s.currentShooterState, ShooterAIStates::Firing) << "back to the state it reloaded in";
  // 1.2 s is longer than the fire period of 1 s, so at least one shot falls into it.
  EXPECT_GE(runWatching(p, 1.2).hits, 1);
}

TEST_F(SoldierCombat, ZombiesWithinItsRangeHearItFireAndTheOnesBeyondDoNot) {
  // Both zombies stand behind the soldier and see nothing: only the firing noise reaches them, and
  // its sphere (the 14 m sight range) meets their 10 m sensors up to 24 m away.
  auto deaf = [](MorviZombieStateManager& z) { z.sightBehaviour.targetMask = 0; };
  VantorFPSController& p = sturdyPlayer({0, 0, 7});
  ShooterAIStateManager& s = enemy({0, 0, 0});
  // 12 m is within the 24 m reach of the noise, and the 30 m of the other zombie is beyond it.
  MorviZombieStateManager& near = spawn({0, 0, -12}, deaf);
  MorviZombieStateManager& far = spawn({0, 0, -30}, deaf);
  ASSERT_TRUE(runUntil([&] { return s.currentShooterState == ShooterAIStates::Firing; }, 1));
  // Makes sure the shots are meant for the player, so the near zombie reacts to the noise and not
  // to being shot at.
  ASSERT_EQ(s.AttackBehaviour.Player.get(), &p);
  run(0.2);
  EXPECT_EQ(near.chaseBehaviour.currentChasingTargetTag, "AwarenessTrigger");
  EXPECT_EQ(near.chaseBehaviour.targetPosition.get(), s.WeaponBehaviour.myAwarenessTrigger.get());
  EXPECT_NE(far.chaseBehaviour.currentChasingTargetTag, "AwarenessTrigger");
}

// A delay of 0.04 s allows about 300 shots in 12 s. The test asks for more than 100, so that with
// evenly spread rolls it is all but certain that both the lowest and the highest amount come up.
TEST_F(SoldierCombat, AShotDealsFiveToNineAndTheAimDebugSwitchDealsNothingWithoutEverReloading) {
  VantorFPSController& p = sturdyPlayer({0, 0, 6});
  ShooterAIStateManager& s = enemy({0, 0, 0}, 0, [](ShooterAIStateManager& s) {
    s.AttackBehaviour.FireDelay = 0.04f;
    s.WeaponBehaviour.Ammo = 100000;
  });
  const HitLog log = runWatching(p, 12);
  ASSERT_GT(log.hits, 100);
  // The set is sorted, so its first and last entries are the smallest and largest damage seen.
  EXPECT_EQ(*log.amounts.begin(), 5);
  EXPECT_EQ(*log.amounts.rbegin(), 9);

  s.AimIK.DebugAimIK = true;
  // One round would normally run out at once. In 2 s there is time for about 50 shots, and 12 of
  // them already bring the count from 1 to -11.
  s.WeaponBehaviour.Ammo = 1;
  const HitLog debug = runWatching(p, 2);
  EXPECT_EQ(debug.hits, 0);
  EXPECT_LT(s.WeaponBehaviour.Ammo, -10) << "the count goes on falling, no reload is asked for";
  EXPECT_FALSE(s._animator->getBool("isReloading"));
}

// Runs each pairing of shooter and target on the same two spots, 6 m apart. A soldier must fire at
// the other side only, and its list of attack targets must be empty exactly when it does not fire.
TEST_F(SoldierCombat, EachSideTakesOnlyTheOtherSidesTargets) {
  struct Case {
    const char* shooter;
    const char* other;  // "player" or a soldier template
    bool fights;
  };
  for (const Case& c : {Case{"SoldierCompanion", "player", false}, Case{"SoldierEnemy", "player", true},
                        Case{"SoldierEnemy", "SoldierEnemy", false}, Case{"SoldierCompanion", "SoldierCompanion", false},
                        Case{"SoldierEnemy", "SoldierCompanion", true}, Case{"SoldierCompanion", "SoldierEnemy", true}}) {
    ShooterAIStateManager& s = soldier(c.shooter, {0, 0, 0});
    eng::SceneObject* target = nullptr;
    if (std::string_view(c.other) == "player") {
      target = &sturdyPlayer({0, 0, 6}).object();
    } else {
      // The other one sees nothing, so only the first decides.
      ShooterAIStateManager& o = soldier(c.other, {0, 0, 6}, 180, [](ShooterAIStateManager& o) {
        // Both masks are cleared, as sight and attack search for targets separately. A target that
        // fought back could make the first soldier react to being shot.
        o.SightBehaviour.targetMask = o.AttackBehaviour.targetMask = 0;
      });
      target = &o.object();
    }
    run(1.5);
    EXPECT_EQ(s.currentShooterState == ShooterAIStates::Firing, c.fights) << c.shooter << " vs " << c.other;
    EXPECT_EQ(!s.AttackBehaviour.empty(), c.fights) << c.shooter << " vs " << c.other;
    if (!c.fights) {
      // Holding fire is not enough: a soldier must not walk after one of its own side either.
      EXPECT_NE(s.ChaseBehaviour.targetPosition.get(), target) << c.shooter << " vs " << c.other;
    }
    // Both are removed before the next pair is placed, or a leftover soldier or player would be a
    // target for it.
    world.scene().destroy(s.object());
    world.scene().destroy(*target);
    world.step();
  }
}

// The companion looks away from the enemy and its masks are empty, so only the hit can tell it who
// fired. The wait ends at the first loss of health, so one hit must set both targets.
TEST_F(SoldierCombat, ASoldierShotByAnotherTakesTheShooterAsItsChaseAndAttackTarget) {
  ShooterAIStateManager& shooter = enemy({0, 0, 0});
  ShooterAIStateManager& blind = companion({0, 0, 6}, 0, [](ShooterAIStateManager& o) {
    o.SightBehaviour.targetMask = o.AttackBehaviour.targetMask = 0;
  });
  ASSERT_TRUE(runUntil([&] { return blind.Health.Health < 100; }, 3));
  EXPECT_EQ(blind.AttackBehaviour.ShooterAI.get(), &shooter);
  EXPECT_EQ(blind.ChaseBehaviour.targetPosition.get(), &shooter.object());
}

// Health goes from 100 to 40 and then below zero, and the third hit lands on a soldier already
// dead, where the event must not run again. No frame passes between the hits and the first checks,
// so death must be handled inside onDamage().
TEST_F(SoldierCombat, DeathRunsTheEventListOnceRemovesItsCollidersAndMarkerAndCountsNoKill) {
  GameControllerScript& gc = level();
  // The level's controller gets a frame before the soldier appears, and the soldier gets one
  // after, so a soldier that counted itself would show in the total.
  world.step();
  ShooterAIStateManager& s = enemy({0, 0, 0});
  world.step();
  EXPECT_EQ(gc.TotalEnemies, 0) << "a soldier does not count itself";
  int deaths = 0;
  s.OnDeath.addListener([&] { ++deaths; });
  // The body stays in the scene after its state manager is removed, so the later checks on it go
  // through this reference.
  eng::SceneObject& body = s.object();
  eng::SceneObject* marker = s.ChaseBehaviour.lastPlayerPosition.get();
  ASSERT_NE(marker, nullptr);
  s.Health.onDamage(60);
  EXPECT_EQ(s.Health.Health, 40);
  EXPECT_NE(s.currentShooterState, ShooterAIStates::Die);
  s.Health.onDamage(60);
  s.Health.onDamage(60);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(s.currentShooterState, ShooterAIStates::Die);
  EXPECT_EQ(body.getComponent<eng::Animator>()->getInt("DeathID"), 1);
  // The colliders and the state manager are checked only after a frame has passed, unlike the
  // event and the Die state, which are due at once.
  world.step();
  EXPECT_TRUE(body.getComponentsInChildren<eng::Collider>(true).empty());
  EXPECT_EQ(body.getComponent<ShooterAIStateManager>(), nullptr) << "without a fade the body stays, its brain goes";
  EXPECT_EQ(s.ChaseBehaviour.lastPlayerPosition.get(), nullptr);
  EXPECT_EQ(gc.EnemiesKilled, 0);
}

}  // namespace
}  // namespace zombietest
