// The zombie dog from its template: its count before the first frame, the patrol, spotting versus
// being hurt, the bite rhythm and its range volume, the one death and one kill, how every kind of
// hit reaches it, and a dog that lacks what a designer should have given it.
#include <algorithm>
#include <string>
#include <vector>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWalker.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "level/CountedEnemy.h"
#include "level/GameControllerScript.h"
#include "player/VantorFPSController.h"
#include "weapons/HealthScript.h"
#include "weapons/HitReceivers.h"
#include "zombies/ZombieDogAIController.h"
#include "zombies/ZombieHead.h"

namespace zombietest {
namespace {

// Every test gets a baked floor, a level controller and a player 30 m out, then makes its own
// dogs. z 30 lies past the floor's edge at z 20 and farther than the 14 m at which the sight test
// expects no spotting, so a dog notices him only when a test moves him or calls the dog directly.
class Dog : public ZombieWorld {
 protected:
  void SetUp() override {
    bake();
    gc = &level();
    hero = &player({0, 0, 30});
    gc->Player.reset(&hero->transform());
    gc->M_Player.reset(hero);
  }

  /// A copy of the dog template with its root at `at`; `setUp` runs before it wakes.
  /// With `withoutWalker` the copy loses its NavWalker before it wakes.
  ZombieDogAIController& dog(eng::Vec3 at, const std::function<void(ZombieDogAIController&)>& setUp = {},
                             bool withoutWalker = false) {
    // Cloned inactive, so that edits made by `setUp` are in place when setActive(true) wakes the
    // dog. The controller sits on a child of the clone, which is why tests remove a dog through
    // its transform's parent.
    eng::CloneOptions opts;
    opts.position = at;
    opts.inactive = true;
    eng::SceneObject& root = world.scene().clone(*world.scene().templateObject("ZombieDog"), opts);
    auto* d = root.getComponentInChildren<ZombieDogAIController>(true);
    // The frame is stepped while the copy is still inactive, so the walker is gone before the dog
    // first wakes, and AICC is cleared so that it does not refer to a destroyed component.
    if (withoutWalker) {
      world.scene().destroy(*d->object().getComponent<eng::NavWalker>());
      d->AICC.reset();
      world.step(1, kDt);
    }
    if (setUp) setUp(*d);
    root.setActive(true);
    return *d;
  }

  /// Times (s from now) of the bites made by `first` and while the world then runs `seconds`.
  std::vector<double> bitesDuring(ZombieDogAIController& d, double seconds, const std::function<void()>& first = {}) {
    std::vector<double> at;
    const double from = eng::time().now();
    // The listener captures locals by reference, so it must be removed before this returns. Time
    // counts from before `first` runs, so a bite made inside that call is recorded as 0.
    const int id = d.OnAttackEvents.addListener([&] { at.push_back(eng::time().now() - from); });
    if (first) first();
    run(seconds);
    d.OnAttackEvents.removeListener(id);
    return at;
  }

  // Matches a whole log line, not a part of it, so the expected texts must agree to the letter.
  bool logged(const std::string& text) const {
    const auto lines = const_cast<eng::TestWorld&>(world).log().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
  }

  // With its walker disabled the dog keeps its place, and the distances a test sets to the player
  // hold for the whole run.
  static void stayPut(ZombieDogAIController& d) { d.AICC->setEnabled(false); }

  // Both objects belong to the scene; SetUp fills these pointers before a test body runs.
  GameControllerScript* gc = nullptr;
  VantorFPSController* hero = nullptr;
};

TEST_F(Dog, CountsItselfBeforeItsFirstFrameAndOnlyOnce) {
  ZombieDogAIController& d = dog({0, 0, 0});
  EXPECT_EQ(gc->TotalEnemies, 0) << "waking does not count it";
  world.step(1, kDt);
  EXPECT_EQ(gc->TotalEnemies, 1);
  run(1);
  EXPECT_EQ(gc->TotalEnemies, 1);
  const auto live = CountedEnemy::InScene(world.scene());
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0], &d);
  EXPECT_EQ(live[0]->enemyKind(), "dog");
  ASSERT_NE(live[0]->enemyHead(), nullptr);
  EXPECT_EQ(live[0]->enemyHead()->object().name, "Head Hitbox");
  EXPECT_EQ(live[0]->enemyHead()->transform().parent(), d.transform().find(d.HeadBone)) << "it rides the head bone";
}

// The clock reads 0.02 s after the first step, 9.92 s at the second look at A, 10.12 s when B is
// due and 20.12 s when A returns, so each change is caught just after its ten seconds.
TEST_F(Dog, PatrolsEachPointForTenSecondsInTurn) {
  ZombieDogAIController& d = dog({0, 0, 0});
  world.step(1, kDt);
  eng::SceneObject* a = d.PatrolPoints[0].get();
  eng::SceneObject* b = d.PatrolPoints[1].get();
  EXPECT_EQ(d.AICC->target.get(), &a->transform());
  EXPECT_TRUE(d.Anim->getBool("walk"));
  EXPECT_FALSE(d.Anim->getBool("run"));
  EXPECT_FLOAT_EQ(d.NMA->speed, d.WalkSpeed);
  run(5);
  EXPECT_LT(flatDistance(d.transform().position(), a->transform().position()), 1.0f) << "it walked to A";
  run(4.9);
  EXPECT_EQ(d.AICC->target.get(), &a->transform());
  run(0.2);
  EXPECT_EQ(d.AICC->target.get(), &b->transform());
  run(10);
  EXPECT_EQ(d.AICC->target.get(), &a->transform()) << "the list starts again";
}

TEST_F(Dog, SpottingOrAHitTurnsItOnThePlayerForGood) {
  struct Case {
    const char* how;
    std::function<void(ZombieDogAIController&)> act;
  };
  // The first case calls the dog itself; the second only lowers its health, so it also checks that
  // the HealthScript passes the hit on to the dog.
  for (const Case& c : std::vector<Case>{
           {"spotted", [](ZombieDogAIController& d) { d.FoundPlayer(); }},
           {"hurt through its HealthScript", [](ZombieDogAIController& d) { d.object().getComponent<HealthScript>()->DecreaseHealth(10); }}}) {
    SCOPED_TRACE(c.how);
    ZombieDogAIController& d = dog({0, 0, 0});
    // One second into the first point, the patrol's next step is due about 9 s later, well inside
    // the 10.5 s run below.
    run(1);
    c.act(d);
    EXPECT_TRUE(d.spottedPlayer);
    EXPECT_EQ(d.AICC->target.get(), &hero->transform());
    EXPECT_TRUE(d.Anim->getBool("run"));
    EXPECT_FALSE(d.Anim->getBool("walk"));
    EXPECT_FLOAT_EQ(d.NMA->speed, d.RunSpeed);
    EXPECT_FLOAT_EQ(d.AICC->moveSpeed, d.RunPace);
    run(10.5);  // the patrol's next step ends it instead of picking a point
    EXPECT_EQ(d.AICC->target.get(), &hero->transform());
    EXPECT_FALSE(d.isRunning("Patrol"));
    // Removing the parent takes the whole dog away, so the next case starts with a single fresh
    // one.
    world.scene().destroy(d.transform().parent()->object());
    world.step(1, kDt);
  }
}

TEST_F(Dog, ItsSightVolumeSpotsThePlayerWithinItsRadiusOnly) {
  // Without patrol points the dog stays at the origin, so the player's z is his distance from it.
  // The test places the edge of sight between 8 m and 14 m.
  ZombieDogAIController& d = dog({0, 0, 0}, [](ZombieDogAIController& x) { x.PatrolPoints.clear(); });
  hero->transform().setPosition({0, 0, 14});
  run(1);
  EXPECT_FALSE(d.spottedPlayer);
  hero->transform().setPosition({0, 0, 8});
  run(0.2);
  EXPECT_TRUE(d.spottedPlayer);
}

TEST_F(Dog, BitesAtOnceThenEveryOnePointFourSecondsWhileThePlayerStaysInReach) {
  ZombieDogAIController& d = dog({0, 0, 0}, stayPut);
  run(0.5);
  const int before = hero->Health.currentHealth;
  // The player is still 30 m away: the call stands in for the reach volume, so only the rhythm is
  // tested. A fifth bite would come at 5.6 s, after the 4.5 s window, which leaves four.
  std::vector<double> bites = bitesDuring(d, 4.5, [&] { d.PlayerInAttackRange(); });
  ASSERT_EQ(bites.size(), 4u);
  const double expected[] = {0, 1.4, 2.8, 4.2};
  // Bites can only fall on a frame, so each may be up to one frame off its ideal time.
  for (std::size_t i = 0; i < bites.size(); ++i) EXPECT_NEAR(bites[i], expected[i], kDt + 1e-6) << i;
  const int lost = before - hero->Health.currentHealth;
  EXPECT_GE(lost, 4);
  EXPECT_LE(lost, 8) << "a bite takes 1 or 2";

  d.PlayerNotInAttackRange();
  EXPECT_FALSE(d.CanAttack);
  EXPECT_TRUE(bitesDuring(d, 0.4).empty());
  // Back in reach: the rhythm starts again with a bite.
  bites = bitesDuring(d, 1.5, [&] { d.PlayerInAttackRange(); });
  // This window opens about 4.9 s after the first bite. The old rhythm would bite at 5.6 s, 0.7 s
  // into it; bites at 0 and 1.4 show that a new one began.
  ASSERT_EQ(bites.size(), 2u);
  EXPECT_NEAR(bites[0], 0, 1e-6);
  EXPECT_NEAR(bites[1], 1.4, kDt + 1e-6);
}

TEST_F(Dog, ItsReachVolumeStartsAndStopsTheBites) {
  ZombieDogAIController& d = dog({0, 0, 0}, stayPut);
  hero->transform().setPosition({0, 0, 4});
  EXPECT_TRUE(bitesDuring(d, 1).empty()) << "out of reach";
  hero->transform().setPosition({0, 0, 1.2f});
  // Half a second has room for the first bite but not for the second, due 1.4 s after it.
  EXPECT_EQ(bitesDuring(d, 0.5).size(), 1u);
  EXPECT_TRUE(logged("PlayerInAttackRange"));
  hero->transform().setPosition({0, 0, 4});
  EXPECT_TRUE(bitesDuring(d, 3).empty());
  EXPECT_TRUE(logged("PlayerNOTInAttackRange"));
}

TEST_F(Dog, DiesOnceReportsOneKillStopsBitingAndIsRemovedTwoSecondsLater) {
  ZombieDogAIController& d = dog({0, 0, 0}, stayPut);
  run(0.5);
  // A Ref turns false once its object is destroyed. After the removal `d` and `health` refer to
  // nothing, so the last checks use only this and the scene.
  eng::Ref<eng::SceneObject> root(&d.transform().parent()->object());
  auto& health = *d.object().getComponent<HealthScript>();
  d.PlayerInAttackRange();
  run(0.1);
  health.DecreaseHealth(health.Health);
  EXPECT_FALSE(d.isAlive);
  // Checked before another frame runs: the kill is reported within the damage call itself, while
  // the death animation is looked at one step later.
  EXPECT_EQ(gc->EnemiesKilled, 1);
  world.step(1, kDt);
  EXPECT_TRUE(d.Anim->isName("death"));
  EXPECT_FLOAT_EQ(d.NMA->speed, 0);
  for (const auto& body : d.AdditionalRigidBodies) EXPECT_TRUE(body->isKinematic());
  health.DecreaseHealth(10);  // a hit on a dead dog
  d.OnDeath();
  EXPECT_EQ(gc->EnemiesKilled, 1);
  // The bite before death was about 0.1 s earlier, so the next would fall some 1.3 s after it,
  // inside this window. It ends 1.80 s after death with the dog still there; the 0.3 s below pass
  // the two-second mark.
  EXPECT_TRUE(bitesDuring(d, 1.78).empty());
  EXPECT_TRUE(root);
  run(0.3);
  EXPECT_FALSE(root) << "the parent with the dog and its volumes is gone";
  EXPECT_TRUE(CountedEnemy::InScene(world.scene()).empty());
}

TEST_F(Dog, EveryKindOfHitReachesItsHealth) {
  struct Case {
    const char* part;
    HitKind kind;
    int damage;
    int healthAfter;
  };
  // Each row starts with a new dog at 100 health. Melee for 25 leaves 75, while a bullet of 3 to
  // the head costs 500 and leaves -400, the one row that ends below 1 and so must add a kill.
  for (const Case& c : std::vector<Case>{{"Dog", HitKind::Melee, 25, 75},
                                         // a blast takes its own share off the HealthScript it reaches
                                         {"Dog", HitKind::Blast, 40, 100},
                                         // a firearm's fixed share reaches the HealthScript through the firearm
                                         {"Dog", HitKind::Bullet, 30, 100},
                                         {"Head", HitKind::Bullet, 3, 100 - 500},
                                         // a blade gathers the head with the body; the body takes its cut
                                         {"Head", HitKind::Melee, 3, 100}}) {
    SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.damage));
    ZombieDogAIController& d = dog({0, 0, 0}, stayPut);
    run(2.1);  // the head's collider is on
    eng::SceneObject& part = c.part == std::string("Dog") ? d.object() : d.object().getComponentInChildren<ZombieHead>()->object();
    EXPECT_TRUE(HitReceivers::IsAutoFireTarget(part));
    // The level controller is shared by all the rows, so kills are compared with the count before
    // this hit.
    const int kills = gc->EnemiesKilled;
    HitReceivers::Deliver(part, Hit{.damage = c.damage, .kind = c.kind});
    EXPECT_EQ(d.object().getComponent<HealthScript>()->Health, c.healthAfter);
    EXPECT_EQ(gc->EnemiesKilled - kills, c.healthAfter < 1 ? 1 : 0);
    world.scene().destroy(d.transform().parent()->object());
    world.step(1, kDt);
  }
}

// Three faulty dogs share one world, 10 m apart. Each must log its exact message and still do what
// its remaining parts allow.
TEST_F(Dog, MissingDesignerSettingsAreToldAndNothingBreaks) {
  ZombieDogAIController& lost = dog({0, 0, 0}, [](ZombieDogAIController& d) { d.PatrolPoints.clear(); });
  run(3);
  EXPECT_TRUE(logged("ZombieDogAIController \"Dog\": no PatrolPoints: it stands until it spots the player"));
  EXPECT_LT(flatDistance(lost.transform().position(), {0, 0, 0}), 0.01f);

  ZombieDogAIController& legless = dog({10, 0, 0}, {}, true);
  run(0.1);
  legless.FoundPlayer();
  EXPECT_EQ(bitesDuring(legless, 0.1, [&] { legless.PlayerInAttackRange(); }).size(), 1u) << "it still bites where it stands";
  EXPECT_TRUE(logged("ZombieDogAIController \"Dog\": no NavWalker (AICC): the dog cannot walk"));

  ZombieDogAIController& frail = dog({-10, 0, 0}, [](ZombieDogAIController& d) { d.object().getComponent<HealthScript>()->Health = 0; });
  run(0.1);
  EXPECT_TRUE(logged("HealthScript \"Dog\": Health is 0 on waking, so its first hit is its death"));
  const int kills = gc->EnemiesKilled;
  // Zero health on waking is not yet a death: the dog stays alive until this hit, which then
  // counts as one ordinary kill.
  frail.object().getComponent<HealthScript>()->DecreaseHealth(1);
  EXPECT_FALSE(frail.isAlive);
  EXPECT_EQ(gc->EnemiesKilled, kills + 1);
}

}  // namespace
}  // namespace zombietest
