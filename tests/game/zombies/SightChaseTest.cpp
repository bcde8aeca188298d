// Sight, priorities, hunger and the chase: which candidate replaces what a zombie is after, the
// strict view cone, hidden targets, and the walk to the last known position.
#include <string>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "zombies/MorviZombieFood.h"

namespace zombietest {
namespace {

// Fixture for the choice of targets. Most tests offer one candidate directly to the chase
// behaviour, so that nothing but the rule under test decides.
class Sight : public ZombieWorld {
 protected:
  void SetUp() override { bake(); }

  // A zombie whose scans only run when a test calls them.
  MorviZombieStateManager& watcher(eng::Vec3 at = {0, 0, 0}) {
    return spawn(at, [](MorviZombieStateManager& z) {
      // The target masks are left as spawned, so a scan that a test calls by hand still finds its
      // targets.
      z.sightBehaviour.SearchIterationTime = 1e6f;
      z.attackBehaviour.SearchIterationTime = 1e6f;
    });
  }
  // The object has a tag and a position but no collider and no other component, which is enough
  // when it is handed straight to CanChaseThisTarget.
  eng::SceneObject& tagged(const std::string& tag, eng::Vec3 at = {0, 0, 5}) {
    eng::SceneObject& o = world.scene().create(tag + " thing");
    o.tag = tag;
    o.transform().setPosition(at);
    return o;
  }
  // Puts the zombie into a chase without going through the priority rules. Tag, target and state
  // belong together, as a new candidate is weighed against the tag.
  void chase(MorviZombieStateManager& z, eng::SceneObject& target) {
    z.chaseBehaviour.currentChasingTargetTag = target.tag;
    z.chaseBehaviour.targetPosition.reset(&target);
    z.currentZombieState = ZombieStates::Chasing;
  }
};

// One priority case: the table rows as tag and priority, the tag being chased, the tag offered,
// and whether the offer is accepted. The name labels the case in the test output.
struct PriorityCase {
  const char* name;
  std::vector<TargetsToDetect> table;
  const char* chased;
  const char* candidate;
  bool taken;
};

class Priorities : public Sight, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(Priorities, DecideWhetherACandidateTakesOver) {
  const PriorityCase& c = GetParam();
  MorviZombieStateManager& z = watcher();
  z.sightBehaviour.targetsToDetect = c.table;
  z.eatingBehaviour.currentHunger = 10;  // hungry, so food is decided by its priority alone
  chase(z, tagged(c.chased));
  eng::SceneObject& candidate = tagged(c.candidate, {2, 0, 5});
  // Without this component the food would be refused for carrying none, and the case would say
  // nothing about priorities.
  if (candidate.tag == "Food") candidate.addComponent<MorviZombieFood>();

  z.chaseBehaviour.CanChaseThisTarget(&candidate);
  // Tag and target are checked separately, because a takeover that changed only one of them would
  // leave the zombie chasing one thing under another's tag.
  EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag, c.taken ? c.candidate : c.chased);
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get() == &candidate, c.taken);
  // The refusal must be logged exactly when the candidate is turned down. For the row "Lower" it
  // reads "Can't chase : ShooterAI because of low priority then : Player".
  const std::string refusal =
      std::string("Can't chase : ") + c.candidate + " because of low priority then : " + c.chased;
  EXPECT_EQ(world.log().contains(refusal), !c.taken);
}

// A candidate takes over when its priority is equal or higher, and an empty table refuses nobody.
// In "LaterRowWins" the player is listed with 1 and then with 3. The 3 counts, so the 2 of the
// candidate loses, while with the first row it would have won.
INSTANTIATE_TEST_SUITE_P(
    Table, Priorities,
    ::testing::Values(
        PriorityCase{"Lower", {{"Player", 2}, {"ShooterAI", 1}}, "Player", "ShooterAI", false},
        PriorityCase{"Equal", {{"Player", 2}, {"ShooterAI", 2}}, "Player", "ShooterAI", true},
        PriorityCase{"Higher", {{"Player", 1}, {"ShooterAI", 2}}, "Player", "ShooterAI", true},
        PriorityCase{"EmptyTable", {}, "Player", "ShooterAI", true},
        PriorityCase{"LaterRowWins", {{"Player", 1}, {"ShooterAI", 2}, {"Player", 3}}, "Player", "ShooterAI", false},
        PriorityCase{"FoodBelowPlayer", {{"Player", 2}, {"Food", 1}}, "Player", "Food", false},
        PriorityCase{"FoodEqualToPlayer", {{"Player", 2}, {"Food", 2}}, "Player", "Food", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sight, SecondObjectWithTheChasedTagNeverTakesOver) {
  MorviZombieStateManager& z = watcher();
  eng::SceneObject& first = tagged("Player", {0, 0, 8});
  chase(z, first);
  eng::SceneObject& nearer = tagged("Player", {0, 0, 2});
  // The second object is closer and its priority is equal, which would be enough for another tag.
  // Sharing the chased tag is what rules it out.
  z.chaseBehaviour.CanChaseThisTarget(&nearer);
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), &first);
}

TEST_F(Sight, AFullZombieIgnoresFood) {
  MorviZombieStateManager& z = watcher();
  eng::SceneObject& meal = food({0, 0, 4});
  // Full means that currentHunger equals Hunger; the tests that need a hungry zombie set it lower.
  ASSERT_EQ(z.eatingBehaviour.currentHunger, z.eatingBehaviour.Hunger);
  z.chaseBehaviour.CanChaseThisTarget(&meal);
  EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag, "");
  // A refused meal must stay available, or a zombie that is not hungry would block it for the
  // others.
  EXPECT_EQ(meal.getComponent<MorviZombieFood>()->_availability, FoodAvailability::Available);
  EXPECT_FALSE(world.log().contains("Started chasing FOOD"));
}

TEST_F(Sight, AHungryZombieClaimsFoodAndOthersAreRefused) {
  MorviZombieStateManager& first = watcher({-2, 0, 0});
  MorviZombieStateManager& idle = watcher({2, 0, 0});
  MorviZombieStateManager& busy = watcher({4, 0, 0});
  // All three are made hungry, so a refusal further down can only come from the meal being
  // claimed.
  for (MorviZombieStateManager* z : {&first, &idle, &busy}) z->eatingBehaviour.currentHunger = 50;
  eng::SceneObject& meal = food({0, 0, 4});

  // One call both starts the chase and claims the meal, so the zombies asked next already find it
  // unavailable.
  first.chaseBehaviour.CanChaseThisTarget(&meal);
  EXPECT_TRUE(world.log().contains("Started chasing FOOD"));
  EXPECT_EQ(first.currentZombieState, ZombieStates::Chasing);
  EXPECT_EQ(first.eatingBehaviour.currentFoodSource.get(), &meal);
  EXPECT_EQ(meal.getComponent<MorviZombieFood>()->_availability, FoodAvailability::UnAvailable);

  // The log is cleared so that the check for an empty log sees only what the idle zombie's refusal
  // writes.
  world.log().clear();
  idle.chaseBehaviour.CanChaseThisTarget(&meal);
  EXPECT_EQ(idle.chaseBehaviour.currentChasingTargetTag, "");
  EXPECT_TRUE(world.log().lines().empty()) << "refused silently when chasing nothing";

  busy.sightBehaviour.targetsToDetect.clear();  // food may take over the player by priority
  chase(busy, tagged("Player"));
  busy.chaseBehaviour.CanChaseThisTarget(&meal);
  EXPECT_EQ(busy.chaseBehaviour.currentChasingTargetTag, "Player");
  // A zombie that gives up nothing still logs this refusal, because it was already chasing
  // something when the food was offered.
  EXPECT_TRUE(world.log().contains("Food is Un Available"));
}

TEST_F(Sight, ACandidateOnTheFoodLayerWithoutTheFoodTagIsNeverChased) {
  MorviZombieStateManager& z = watcher();
  eng::SceneObject& bait = tagged("Untagged");
  // Only the layer says food here. The object is offered twice, to a zombie with no target and
  // then to one chasing the player, and its tag must rule it out both times.
  bait.setLayer(layerOf("Food"));
  z.chaseBehaviour.CanChaseThisTarget(&bait);
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), nullptr);
  chase(z, tagged("Player"));
  z.chaseBehaviour.CanChaseThisTarget(&bait);
  EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag, "Player");
}

TEST_F(Sight, FoodTagWithoutFoodIsRefusedWithOneWarning) {
  MorviZombieStateManager& z = watcher();
  // Hunger is set low so that the missing component, and not a full stomach, is the reason for the
  // refusal.
  z.eatingBehaviour.currentHunger = 10;
  eng::SceneObject& fake = tagged("Food");
  z.chaseBehaviour.CanChaseThisTarget(&fake);
  // The second offer is there for the count below: both are refused, but only the first may warn.
  z.chaseBehaviour.CanChaseThisTarget(&fake);
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), nullptr);
  EXPECT_EQ(world.log().count("carries no MorviZombieFood"), 1);
}

TEST_F(Sight, TheViewConeIsStrictlyBelowHalfTheAngle) {
  MorviZombieStateManager& z = watcher();
  VantorFPSController& p = player({4, 0, 4});
  const eng::Vec3 d = eng::mathx::normalizeSafe(p.transform().position() - z.transform().position());
  // The angle is measured from the actual positions and not written as a constant, so the player
  // can be placed exactly on the edge of the cone.
  const float offAxis = eng::mathx::angle(z.transform().forward(), d);

  // The player's angle is compared with half of Angle, so twice the measured value puts it right
  // on the limit.
  z.sightBehaviour.Angle = offAxis * 2;
  z.sightBehaviour.SearchVisibleTarget();
  EXPECT_TRUE(z.sightBehaviour.visibleTargets.empty()) << "exactly on the edge is not seen";

  // Adding 0.01 to the whole angle widens each side by 0.005, just enough to bring the player
  // inside.
  z.sightBehaviour.Angle = offAxis * 2 + 0.01f;
  z.sightBehaviour.SearchVisibleTarget();
  ASSERT_EQ(z.sightBehaviour.visibleTargets.size(), 1u);
  EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag, "Player");
  EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing);
}

TEST_F(Sight, APlayerBehindAWallIsChasedToWhereItWasSeen) {
  // The wall stands at z = 3, halfway between the zombie at 0 and the player at 6, and blocks the
  // line of sight.
  wall({0, 1, 3}, {6, 2, 0.4f});
  MorviZombieStateManager& z = watcher();
  VantorFPSController& p = player({0, 0, 6});
  chase(z, p.object());

  // This single scan does all the work checked below: it finds the player hidden, moves the marker
  // to it, makes the marker the target and clears the chased tag.
  z.sightBehaviour.SearchVisibleTarget();
  eng::SceneObject* marker = z.chaseBehaviour.lastPlayerPosition.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(z.sightBehaviour.visibleTargets.empty());
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(marker->transform().position(), p.transform().position());
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), marker);
  // With the tag cleared the zombie no longer counts as chasing the player, only as walking to a
  // place.
  EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag, "");
}

TEST_F(Sight, AfterThePlayerLeavesTheSensorItWalksToTheLastKnownPosition) {
  // This test uses spawn and not watcher, because the scans have to run by themselves while the
  // world steps.
  MorviZombieStateManager& z = spawn({0, 0, 0});
  VantorFPSController& p = player({0, 0, 6});
  ASSERT_TRUE(runUntil([&] { return z.chaseBehaviour.currentChasingTargetTag == "Player"; }, 2));

  const eng::Vec3 lastSeen{0, 0, 14};
  // The jump from z = 6 to z = 14 takes the player out of the sensor's reach. The marker has to
  // appear at the new place, not at the one where the player was standing when the chase began.
  p.transform().setPosition(lastSeen);
  run(2 * kDt);
  eng::SceneObject* marker = z.chaseBehaviour.lastPlayerPosition.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_LT(flatDistance(marker->transform().position(), lastSeen), 1e-4f);
  EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), marker);
  EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag, "");

  // The marker must not follow this second move, so the zombie still ends its walk near z = 14.
  p.transform().setPosition({18, 0, -18});  // gone for good
  ASSERT_TRUE(runUntil([&] { return z.currentZombieState == ZombieStates::Idle; }, 30));
  EXPECT_LT(flatDistance(z.transform().position(), lastSeen), 1.5f) << "stopped at the marker";
  // Reaching the marker ends the chase and switches the marker off.
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(Sight, ALargeHeadingErrorTurnsOnTheSpot) {
  MorviZombieStateManager& z = spawn({0, 0, 0});
  VantorFPSController& p = player({0, 0, -6});  // right behind it
  chase(z, p.object());
  eng::Animator* animator = z._animator.get();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(runUntil([&] { return animator->getBool("ZombieIsTurning"); }, 2));
  // The integer is back at 0 while the bool is already true, so the request was used up and cannot
  // start the same turn again.
  EXPECT_EQ(animator->getInt("ZombieTurn"), 0) << "the turn state took the request";
  // A few more frames give the locomotion time to set the agent's speed for the turn.
  run(3 * kDt);
  EXPECT_FLOAT_EQ(z.Locomotion.MorviAgent->speed, MorviZombieStateManager::kTurningSpeed);
}

}  // namespace
}  // namespace zombietest
