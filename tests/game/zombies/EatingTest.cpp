// Hunger and eating: the hunger clock, a meal until full, a meal broken off, the biting effect.
#include <string>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "zombies/MorviZombieFood.h"

namespace zombietest {
namespace {

// Plays out the hunger cycle of a spawned zombie frame by frame: the value waits, drains, and is
// filled again by a finished meal or by a hit. Most tests start from hungry(), which skips the
// waiting period and blinds the zombie, and then hand it food through CanChaseThisTarget. That
// call claims the food at once, and walking, biting and filling up follow as the world is stepped.
// The claim, seen through availability(), has to be given back however the meal or the chase ends.
class Eating : public ZombieWorld {
 protected:
  void SetUp() override { bake(); }

  // A zombie that sees nothing by itself and is hungry now.
  MorviZombieStateManager& hungry(float fill, const std::function<void(MorviZombieStateManager&)>& more = {}) {
    // With both masks cleared the test alone decides when the zombie gets a target. The caller's
    // own settings run last, so they can override these.
    MorviZombieStateManager& z = spawn({0, 0, 0}, [&](MorviZombieStateManager& m) {
      m.sightBehaviour.targetMask = 0;
      m.attackBehaviour.targetMask = 0;
      if (more) more(m);
    });
    // The full period is over: hungry from now on.
    z.eatingBehaviour._timer = z.eatingBehaviour.bellyFilledDuration;
    // Tests offer food before a single frame has passed, so the flag is set by hand instead of
    // being left to the hunger clock.
    z.eatingBehaviour.canEat = true;
    z.eatingBehaviour.currentHunger = fill;
    return z;
  }
  // Works just for objects that carry a MorviZombieFood, as the component is dereferenced without
  // a check.
  static FoodAvailability availability(eng::SceneObject& f) { return f.getComponent<MorviZombieFood>()->_availability; }
};

TEST_F(Eating, TheHungerClockWaitsWhileFullThenDrainsAndDropsToZeroBelowOne) {
  MorviZombieStateManager& z = spawn({0, 0, 0}, [](MorviZombieStateManager& m) {
    m.sightBehaviour.targetMask = 0;
    m.eatingBehaviour.bellyFilledDuration = 1;
    m.eatingBehaviour.depletionRate = 10;
  });
  ZombieEatingBehaviour& e = z.eatingBehaviour;
  run(0.9);
  EXPECT_EQ(e.currentHunger, e.Hunger);
  EXPECT_FALSE(e.canEat);
  // Two seconds in total: the first is the waiting period, the second drains 10 points. The
  // tolerance of 0.5 allows for 0.05 s of drain either way.
  run(1.1);
  EXPECT_TRUE(e.canEat);
  EXPECT_NEAR(e.currentHunger, e.Hunger - 10 * 1.0f, 0.5f);

  e.currentHunger = 1.5f;  // 1.3, 1.1, then 0.9 is not above 1: empty
  world.step(2, kDt);
  EXPECT_NEAR(e.currentHunger, 1.1f, 1e-4f);
  world.step(1, kDt);
  EXPECT_EQ(e.currentHunger, 0.0f);
}

TEST_F(Eating, AHungryZombieEatsTheClaimedFoodUntilFull) {
  MorviZombieStateManager& z = hungry(70);
  eng::SceneObject& meal = food({0, 0, 3});
  z.chaseBehaviour.CanChaseThisTarget(&meal);
  ASSERT_EQ(z.currentZombieState, ZombieStates::Chasing);

  ASSERT_TRUE(runUntil([&] { return z.currentZombieState == ZombieStates::Eating; }, 20)) << "it touched the food";
  const double start = eng::time().now();
  world.step(1, kDt);
  // Read after the first frame of eating, because the value drained during the walk and no longer
  // equals the 70 it began with.
  const float fill = z.eatingBehaviour.currentHunger;
  EXPECT_TRUE(z.eatingBehaviour.isEating);
  EXPECT_TRUE(z._animator->getBool("Eating"));
  EXPECT_FALSE(z.chaseBehaviour.useHeadTrack) << "no head tracking while biting";

  ASSERT_TRUE(runUntil([&] { return world.log().contains("Belly Full"); }, 30));
  const double meal_seconds = eng::time().now() - start;
  // The meal ends one point short of Hunger. If Hunger were 100 and the rate 10, a fill of 70
  // would need (100 - 1 - 70) / 10 = 2.9 s.
  const double expected = (z.eatingBehaviour.Hunger - 1 - fill) / z.eatingBehaviour.replenishRate;
  EXPECT_NEAR(meal_seconds, expected, 3 * kDt);
  // Exact equality holds although the meal stops near Hunger - 1, since finishing sets the value
  // to the full amount.
  EXPECT_EQ(z.eatingBehaviour.currentHunger, z.eatingBehaviour.Hunger);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Patrolling);
  EXPECT_FALSE(z.eatingBehaviour.isEating);
  EXPECT_FALSE(z.eatingBehaviour.canEat);
  EXPECT_EQ(z.eatingBehaviour.currentFoodSource.get(), nullptr);
  EXPECT_EQ(availability(meal), FoodAvailability::Available);
  EXPECT_TRUE(z.chaseBehaviour.useHeadTrack);
  EXPECT_FALSE(z._animator->getBool("Eating"));
}

TEST_F(Eating, TheBloodPlaysOnTheHeadOnlyWhileBiting) {
  MorviZombieStateManager& z = hungry(40);
  eng::ParticleEffect* blood = z.eatingBehaviour.Pfx.get();
  ASSERT_NE(blood, nullptr);
  EXPECT_EQ(blood->transform().parent(), z._animator->getBoneTransform(eng::HumanBone::Head));
  EXPECT_TRUE(blood->isStopped());
  eng::SceneObject& meal = food({0, 0, 2});
  z.chaseBehaviour.CanChaseThisTarget(&meal);
  // Waits for the animation and not for isEating, because the blood belongs to the biting loop,
  // which may start later than the meal.
  ASSERT_TRUE(runUntil([&] { return z._animator->isName("Biting Loop"); }, 20));
  world.step(2, kDt);
  EXPECT_TRUE(blood->isPlaying());
  ASSERT_TRUE(runUntil([&] { return !z.eatingBehaviour.isEating; }, 30));
  EXPECT_FALSE(blood->isPlaying());
}

TEST_F(Eating, WithoutAnEffectEatingWorksTheSame) {
  // EatingPfx is the setting and Pfx the effect made from it, so clearing the first while spawning
  // leaves the second null.
  MorviZombieStateManager& z = hungry(90, [](MorviZombieStateManager& m) { m.eatingBehaviour.EatingPfx.reset(); });
  EXPECT_EQ(z.eatingBehaviour.Pfx.get(), nullptr);
  eng::SceneObject& meal = food({0, 0, 2});
  z.chaseBehaviour.CanChaseThisTarget(&meal);
  ASSERT_TRUE(runUntil([&] { return world.log().contains("Belly Full"); }, 30));
  EXPECT_EQ(availability(meal), FoodAvailability::Available);
}

TEST_F(Eating, AHitBreaksTheMealOffAndLeavesTheZombieFull) {
  MorviZombieStateManager& z = hungry(30);
  eng::SceneObject& meal = food({0, 0, 2});
  z.chaseBehaviour.CanChaseThisTarget(&meal);
  ASSERT_TRUE(runUntil([&] { return z.eatingBehaviour.isEating; }, 20));
  z.ZombieHealthStats.onDamage(5);
  // No frame is stepped after the hit: the meal ends, the food is released and the hunger jumps
  // from about 30 to full inside onDamage itself.
  EXPECT_FALSE(z.eatingBehaviour.isEating);
  EXPECT_EQ(z.eatingBehaviour.currentHunger, z.eatingBehaviour.Hunger);
  EXPECT_EQ(availability(meal), FoodAvailability::Available);
  EXPECT_EQ(z.eatingBehaviour.currentFoodSource.get(), nullptr);
  EXPECT_TRUE(world.log().contains("Belly Full"));
}

TEST_F(Eating, LosingTheTrailOfAReplacedChaseReleasesTheClaimedFood) {
  MorviZombieStateManager& z = hungry(30);
  eng::SceneObject& meal = food({0, 0, 6});
  z.chaseBehaviour.CanChaseThisTarget(&meal);
  // The food is claimed when the chase starts, not on arrival: the zombie is still 6 units away
  // here.
  ASSERT_EQ(availability(meal), FoodAvailability::UnAvailable);
  eng::SceneObject* marker = z.chaseBehaviour.lastPlayerPosition.get();
  // Points the chase at the zombie's own last-position marker while the food is still claimed. The
  // next frame has to notice that the target is no longer the food and release it.
  marker->transform().setPosition({5, 0, 0});
  marker->setActive(true);
  z.chaseBehaviour.targetPosition.reset(marker);  // a replaced chase that was then lost
  world.step(1, kDt);
  EXPECT_EQ(availability(meal), FoodAvailability::Available);
  EXPECT_EQ(z.eatingBehaviour.currentFoodSource.get(), nullptr);
}

}  // namespace
}  // namespace zombietest
