// Idle and patrol: the PatrolDelay rules of the state decision, the walk from point to point,
// one-point paths, a point reached without its sphere, and a zombie without a path.
#include <string>

#include "ZombieFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "zombies/WaypointsPath.h"

namespace zombietest {
namespace {

// Fixture for zombies on an open baked floor, where only the delay and the path decide what they
// do.
class Patrol : public ZombieWorld {
 protected:
  void SetUp() override { bake(); }

  // A zombie that sees and hears nothing, with the given delay.
  MorviZombieStateManager& patroller(eng::Vec3 at, WaypointsPath* route, float delay) {
    return spawn(at, [&](MorviZombieStateManager& z) {
      z.sightBehaviour.targetMask = 0;
      z.attackBehaviour.targetMask = 0;
      // The route may be null, which leaves the zombie without a path. The delay table and the
      // test without a path rely on that.
      z.patrolBehaviour.PatrolPath.reset(route);
      z.patrolBehaviour.PatrolDelay = delay;
    });
  }
};

// One row of the decision table: the delay, the timer's value, the state before the decision and
// the state expected after it.
struct DelayCase {
  float delay;
  float timer;
  ZombieStates before;
  ZombieStates after;
};

// Deriving from Patrol as well gives the parameterised test the same baked floor and the patroller
// helper.
class PatrolDelayRules : public Patrol, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(PatrolDelayRules, DecideIdleOrPatrolling) {
  const DelayCase c = GetParam();
  MorviZombieStateManager& z = patroller({0, 0, 0}, nullptr, c.delay);
  z._globalDelayTimer = c.timer;
  z.currentZombieState = c.before;
  // The decision is called directly and no frame is stepped, so the timer still holds exactly the
  // value of the row. With delay 3 and timer 1, a patrolling zombie has to fall back to idle.
  z.IdentifyStates();
  EXPECT_EQ(z.currentZombieState, c.after);
}

// Both comparisons are strict, so a timer equal to the delay changes nothing, whichever state the
// zombie is in. The last row, 0 against 0, is the reason a zombie with no delay stays idle.
INSTANTIATE_TEST_SUITE_P(
    Table, PatrolDelayRules,
    ::testing::Values(DelayCase{3, 1, ZombieStates::Patrolling, ZombieStates::Idle},    // below: idle
                      DelayCase{3, 3.5f, ZombieStates::Idle, ZombieStates::Patrolling},  // above: patrol
                      DelayCase{3, 3, ZombieStates::Idle, ZombieStates::Idle},            // equal: unchanged
                      DelayCase{3, 3, ZombieStates::Patrolling, ZombieStates::Patrolling},
                      DelayCase{0, 0, ZombieStates::Idle, ZombieStates::Idle}));

TEST_F(Patrol, ZeroDelayNeverLeavesIdle) {
  WaypointsPath& route = path({{5, 0, 0}});
  MorviZombieStateManager& z = patroller({0, 0, 0}, &route, 0);
  run(4);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Idle);
  // The timer has to stay at 0 as well. If it rose above the delay of 0, the strict comparison
  // would send the zombie off on patrol.
  EXPECT_EQ(z._globalDelayTimer, 0.0f);
  EXPECT_LT(flatDistance(z.transform().position(), {0, 0, 0}), 0.01f);
}

TEST_F(Patrol, WaitsThenWalksThePointsInOrder) {
  WaypointsPath& route = path({{6, 0, 0}, {6, 0, 6}, {0, 0, 6}});
  MorviZombieStateManager& z = patroller({0, 0, 0}, &route, 1);

  // 0.8 seconds is short of the delay of 1, so the zombie must not have set off yet.
  run(0.8);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Idle) << "waits its delay first";
  std::vector<int> reached;
  // The loop ends at the fourth arrival or after 60 seconds of frames, so a zombie that gets stuck
  // fails the comparison below instead of hanging the test.
  for (int frame = 0; frame < 60 / kDt && reached.size() < 4; ++frame) {
    // An arrival is the frame in which resetPath turns from false to true. The flag stays up
    // during the wait, so comparing it with its value before the step records each arrival once.
    const bool wasResetting = z.patrolBehaviour.resetPath;
    world.step(1, kDt);
    if (!wasResetting && z.patrolBehaviour.resetPath) reached.push_back(z.patrolBehaviour.currentWaypoint);
  }
  // Three points give the indexes 0, 1 and 2, and the fourth arrival has to be index 0 again.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0})) << "the path loops back to its first point";
}

TEST_F(Patrol, ReachingAPointStopsAndZeroesTheTimer) {
  WaypointsPath& route = path({{5, 0, 0}, {5, 0, 5}});
  MorviZombieStateManager& z = patroller({0, 0, 0}, &route, 0.5f);
  // The run stops in the very frame of the arrival, before the timer has counted up again, so the
  // check for exactly 0 holds.
  ASSERT_TRUE(runUntil([&] { return z.patrolBehaviour.resetPath; }, 30));
  EXPECT_EQ(z.currentZombieState, ZombieStates::Idle);
  EXPECT_EQ(z._globalDelayTimer, 0.0f);
  EXPECT_LT(flatDistance(z.transform().position(), {5, 0, 0}), 1.0f) << "stopped in the point's sphere";
}

TEST_F(Patrol, OnePointPathReturnsToTheSamePoint) {
  const eng::Vec3 point{4, 0, 0};
  WaypointsPath& route = path({point});
  MorviZombieStateManager& z = patroller({0, 0, 0}, &route, 0.5f);
  ASSERT_TRUE(runUntil([&] { return z.patrolBehaviour.resetPath; }, 20));
  // With a single point the index after 0 wraps round to 0 and does not run past the end of the
  // list.
  EXPECT_EQ(z.patrolBehaviour.nextWaypoint, 0);

  // After the wait it is sent to the same point again (and, standing in its sphere, stays there).
  run(1);
  eng::NavMeshAgent* agent = z.Locomotion.MorviAgent.get();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Patrolling);
  // A cleared flag shows that the zombie was sent out again after the 0.5 wait and is not still
  // pausing from the first arrival.
  EXPECT_FALSE(z.patrolBehaviour.resetPath);
  EXPECT_LT(flatDistance(agent->destination(), point), 1e-4f);
  EXPECT_EQ(z.patrolBehaviour.currentWaypoint, 0);
  EXPECT_EQ(z.patrolBehaviour.nextWaypoint, 0);
  EXPECT_LT(flatDistance(z.transform().position(), point), 1.0f);
}

TEST_F(Patrol, PointWithoutItsSphereIsLeftAtOnce) {
  WaypointsPath& route = path({{5, 0, 0}, {5, 0, 6}});
  eng::SceneObject& first = *route.waypoints[0];
  // With the collider disabled the sphere cannot report the arrival, so the zombie has to move on
  // without it.
  first.getComponent<eng::SphereCollider>()->setEnabled(false);
  MorviZombieStateManager& z = patroller({0, 0, 0}, &route, 1);

  ASSERT_TRUE(runUntil([&] { return z.patrolBehaviour.currentWaypoint == 1; }, 30));
  EXPECT_EQ(z.currentZombieState, ZombieStates::Patrolling) << "no stop at the first point";
  EXPECT_FALSE(z.patrolBehaviour.resetPath);
  // This limit is tighter than the 1.0 used where a sphere stops the zombie, because here it
  // should get to the point itself.
  EXPECT_LT(flatDistance(z.transform().position(), {5, 0, 0}), 0.6f) << "it did walk to the first point";
}

TEST_F(Patrol, WithoutAPathItStandsStillInPatrolling) {
  // The delay of 0.2 runs out early in the 2 seconds, so the state does change to patrolling
  // although there is nowhere to go.
  MorviZombieStateManager& z = patroller({0, 0, 0}, nullptr, 0.2f);
  run(2);
  EXPECT_EQ(z.currentZombieState, ZombieStates::Patrolling);
  EXPECT_LT(flatDistance(z.transform().position(), {0, 0, 0}), 0.01f);
  // Comparing the whole list proves two things: the message came once, and no other problem was
  // logged.
  EXPECT_EQ(problems(), std::vector<std::string>{"A zombie without a patrol path stands where it is"}) << "said once";
}

TEST_F(Patrol, TemplateZombieWakesAndWalksWithoutWarnings) {
  WaypointsPath& route = path({{6, 0, 0}});
  patroller({0, 0, 0}, &route, 0.2f);
  run(3);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(Patrol, PathPointsBecomeDestinationSpheresButNotTheRoot) {
  WaypointsPath& route = path({{1, 0, 0}, {2, 0, 0}});
  // The root shares layer 11 with its points but must have no sphere, or it could be taken for a
  // point of the path.
  EXPECT_EQ(route.object().layer(), 11);
  EXPECT_EQ(route.object().getComponent<eng::SphereCollider>(), nullptr);
  for (const auto& point : route.waypoints) {
    EXPECT_EQ(point->tag, "Destination");
    EXPECT_EQ(point->layer(), 11);
    // This has to be an ASSERT, because the next line dereferences the collider.
    ASSERT_NE(point->getComponent<eng::SphereCollider>(), nullptr);
    EXPECT_TRUE(point->getComponent<eng::SphereCollider>()->isTrigger());
  }
}

}  // namespace
}  // namespace zombietest
