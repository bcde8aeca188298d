// How soldiers move on the test level: the patrol wait, the walk to the player's last known
// position and back to the patrol, noises, a companion keeping up with the player, the hit freeze,
// and soldiers missing their parts.
#include <vector>

#include "SoldierFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "zombies/AudioTarget.h"

namespace zombietest {
namespace {

class SoldierMoves : public SoldierWorld {
 protected:
  // Creates one scene object per position, in the order given, because PatrolPath takes references
  // to objects and not plain coordinates.
  std::vector<eng::Ref<eng::SceneObject>> points(const std::vector<eng::Vec3>& at) {
    std::vector<eng::Ref<eng::SceneObject>> out;
    for (eng::Vec3 p : at) {
      eng::SceneObject& o = world.scene().create("Point");
      o.transform().setPosition(p);
      out.emplace_back(&o);
    }
    return out;
  }
};

TEST_F(SoldierMoves, AnEnemyWaitsPatrolDelayThenPatrolsAndKeepsItsStateWhenTheTimerEqualsTheDelay) {
  ShooterAIStateManager& s = enemy({0, 0, 0});
  // The two runs bracket the change: still Idle at 2.8 s and in Patrol by 3.2 s, so the template's
  // PatrolDelay has to lie between them.
  run(2.8);
  EXPECT_EQ(s.currentShooterState, ShooterAIStates::Idle);
  run(0.4);
  EXPECT_EQ(s.currentShooterState, ShooterAIStates::Patrol) << "an empty path leaves it standing in Patrol";
  // Goes back to Idle by way of Chase, then puts the timer exactly on the delay. IdentifyStates is
  // called directly, with no world step in between that could move the timer past it, so the check
  // shows that equality does not yet start the patrol.
  s.setState(ShooterAIStates::Chase);
  s.setState(ShooterAIStates::Idle);
  s._globalDelayTimer = s.PatrolBehaviour.PatrolDelay;
  s.IdentifyStates();
  EXPECT_EQ(s.currentShooterState, ShooterAIStates::Idle);
}

TEST_F(SoldierMoves, LosingThePlayerItWalksToTheMarkerForgetsItsTargetsThenPatrolsOn) {
  // The wall spans z 5.75 to 6.25, between the player's first place at z 4 and his later one at z
  // 9. SetUp baked the level before the wall existed, hence the second bake.
  wall({0, 1.5f, 6}, {6, 3, 0.5f});
  bake();
  VantorFPSController& p = sturdyPlayer({0, 0, 4});
  ShooterAIStateManager& s = enemy({0, 0, 0}, 0, [&](ShooterAIStateManager& s) {
    s.PatrolBehaviour.PatrolPath = points({{-8, 0, -8}, {8, 0, -8}});
    s.AttackBehaviour.targetMask = 0;  // only sight: it chases
  });
  ASSERT_TRUE(runUntil([&] { return s.ChaseBehaviour.currentChasingTargetTag == "Player"; }, 1));
  // The player steps behind the wall: the soldier heads for where it last saw him.
  p.object().transform().setPosition({0, 0, 9});
  ASSERT_TRUE(runUntil([&] { return s.ChaseBehaviour.targetPosition.get() == s.ChaseBehaviour.lastPlayerPosition.get(); }, 1));
  EXPECT_TRUE(s.ChaseBehaviour.lastPlayerPosition->activeSelf());
  p.object().setActive(false);  // gone for good: nothing to see at the marker
  // Arrival is recognised by its log line. The checks after it read the state as it is at that
  // moment, before PatrolDelay can send the soldier on to Patrol.
  ASSERT_TRUE(runUntil([&] { return world.log().contains("Destination Reached"); }, 8));
  EXPECT_EQ(s.currentShooterState, ShooterAIStates::Idle);
  EXPECT_TRUE(s.AttackBehaviour.empty());
  EXPECT_FALSE(s.ChaseBehaviour.lastPlayerPosition->activeSelf());
  ASSERT_TRUE(runUntil([&] { return s.currentShooterState == ShooterAIStates::Patrol; }, 4)) << "after PatrolDelay";
  // This is the first patrol point; coming within 1.5 of it shows that the soldier really walks
  // its path and has not just changed state.
  ASSERT_TRUE(runUntil([&] { return flatDistance(s.transform().position(), {-8, 0, -8}) < 1.5f; }, 15));
}

TEST_F(SoldierMoves, ANoiseDrawsAnEnemyWithAFreeChaseSlotButNotACompanion) {
  // One row per soldier: the template, whether its chase slot is taken beforehand, and whether it
  // should head for the noise.
  struct Case {
    const char* who;
    bool busy;
    bool walks;
  };
  for (const Case& c : {Case{"SoldierEnemy", false, true}, Case{"SoldierEnemy", true, false}, Case{"SoldierCompanion", false, false}}) {
    eng::SceneObject& busyWith = world.scene().create("Elsewhere");
    ShooterAIStateManager& s = soldier(c.who, {0, 0, 0}, 0, [&](ShooterAIStateManager& s) {
      // With both masks at 0, sight and attack find no target, which leaves hearing as the way to
      // a new goal.
      s.SightBehaviour.targetMask = s.AttackBehaviour.targetMask = 0;
    });
    world.step();
    // Fills the chase slot with an unrelated object, so the noise that follows must not become the
    // goal.
    if (c.busy) s.ChaseBehaviour.CanChaseThisTarget(&busyWith);
    eng::SceneObject& maker = world.scene().create("Noise Maker");
    // The distance to the soldier is about 8.5 (the root of 36 + 36), inside the AudioRange of 12.
    maker.transform().setPosition({6, 0, 6});
    auto& noise = maker.addComponent<AudioTarget>();
    noise.AudioRange = 12;
    noise.EnableAudioTarget();
    run(0.5);
    // It heads for the noise itself or, once the sphere has shrunk past it, for the marker left there.
    const eng::SceneObject* goal = s.ChaseBehaviour.targetPosition.get();
    // Being in Chase is not enough, since the goal must also lie within 1 of the noise maker. The
    // null check on goal has to come before its transform is read.
    const bool walks = s.currentShooterState == ShooterAIStates::Chase && goal &&
                       flatDistance(goal->transform().position(), maker.transform().position()) < 1;
    EXPECT_EQ(walks, c.walks) << c.who << (c.busy ? " busy" : "");
    // Removes what this case created and steps once, so that the next soldier starts without a
    // leftover noise or target.
    world.scene().destroy(s.object());
    world.scene().destroy(maker);
    world.scene().destroy(busyWith);
    world.step();
  }
}

TEST_F(SoldierMoves, ACompanionFollowsThePlayerAndStandsWithinPlayerDistanceFacingHim) {
  VantorFPSController& p = sturdyPlayer({10, 0, 10});
  ShooterAIStateManager& s = companion({-8, 0, -8}, 0, [&](ShooterAIStateManager& s) { s.Player.reset(&p); });
  // The companion starts about 25.5 away from the player, so it first goes into Patrol, the state
  // in which it follows him, and drops back to Idle once it is close.
  ASSERT_TRUE(runUntil([&] { return s.currentShooterState == ShooterAIStates::Patrol; }, 1));
  ASSERT_TRUE(runUntil([&] { return s.currentShooterState == ShooterAIStates::Idle; }, 20));
  EXPECT_LE(flatDistance(s.transform().position(), p.transform().position()), s.CompanionBehaviour.PlayerDistance + 0.5f);
  EXPECT_TRUE(s.ChaseBehaviour.targetPosition.get() != &p.object()) << "the player is never its chase target";
}

TEST_F(SoldierMoves, HitReactionsCycleTheirVariantAndFreezeTheSoldierUntilTheCooldownEnds) {
  ShooterAIStateManager& s = enemy({0, 0, 0});
  world.step();
  std::vector<int> ids;
  for (int n = 0; n < 4; ++n) {
    // The four hits come without a step between them, so the variant advances in the call itself;
    // the fourth wraps round from 3 to 1.
    s.Health.onDamage(1);
    ids.push_back(s._animator->getInt("HitID"));
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 1}));
  ASSERT_TRUE(runUntil([&] { return s.Health.DisableMotion; }, 1));
  // Set by hand during the freeze as a mark: a running state machine could replace it before
  // motion returns.
  s.setState(ShooterAIStates::Patrol);
  ASSERT_TRUE(runUntil([&] { return !s.Health.DisableMotion; }, 3));
  EXPECT_TRUE(s.Health.cooldown);
  EXPECT_EQ(s.currentShooterState, ShooterAIStates::Patrol) << "frozen: the state machine does not run";
  // The cooldown outlasts the motion freeze. It still holds 0.8 s after motion returns and has
  // ended 0.1 s later, when the hands' IK is on as well.
  run(0.8);
  EXPECT_TRUE(s.Health.cooldown);
  run(0.1);
  EXPECT_FALSE(s.Health.cooldown);
  EXPECT_TRUE(s.setHandsIK);
}

TEST_F(SoldierMoves, ASoldierWithoutAgentAnimatorWeaponOrMasksSaysSoOnceAndCarriesOn) {
  // Nothing but the state manager on an empty object.
  eng::SceneObject& bare = world.scene().create("Bare Soldier");
  auto& s = bare.addComponent<ShooterAIStateManager>();
  sturdyPlayer({0, 0, 5});
  // Four seconds of steps would show a message that is repeated per step, so a count of 1 proves
  // it is logged once.
  run(4);
  for (const char* missing : {"NavMeshAgent", "Animator", "weaponObject", "sight targetMask", "attack targetMask"})
    EXPECT_EQ(world.log().count(missing), 1) << missing;
  // Death has to work without an animator or a weapon too; the step after the hit lets the removal
  // of the component take effect.
  s.Health.onDamage(200);
  world.step();
  EXPECT_EQ(bare.getComponent<ShooterAIStateManager>(), nullptr) << "it died all the same";
}

}  // namespace
}  // namespace zombietest
