// The attack: the hit window in normalized time, one strike per attack animation, and what a
// strike does to the player, a soldier and a barricade.
#include <string>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIStateManager.h"
#include "world/DynamicBarricades.h"
#include "zombies/ZombieAttack.h"

namespace zombietest {
namespace {

// Tests call parts of the attack directly where they can, such as SearchAttackTargets(), or set
// its fields and take one step; only the rhythm test lets the whole attack run.
class Attack : public ZombieWorld {
 protected:
  void SetUp() override { bake(); }

  // A zombie whose sight is off, so only the attack scan decides.
  MorviZombieStateManager& attacker(eng::Vec3 at = {0, 0, 0}) {
    return spawn(at, [](MorviZombieStateManager& z) { z.sightBehaviour.targetMask = 0; });
  }
  // Makes the next attack step strike at once.
  static void readyToStrike(MorviZombieStateManager& z) {
    // A strike needs all of this at once: the attacking state, a timer that has reached
    // AttackDelay, an open hit window and no strike yet in this animation.
    z.currentZombieState = ZombieStates::Attacking;
    z.attackBehaviour._timer = z.attackBehaviour.AttackDelay;
    z.attackBehaviour.canAttack = true;
    z.attackBehaviour.hasAttacked = false;
  }
  ShooterAIStateManager& soldier(eng::Vec3 at, int health) {
    eng::SceneObject& o = world.scene().create("Soldier");
    o.tag = "ShooterAI";
    o.transform().setPosition(at);
    auto& s = o.addComponent<ShooterAIStateManager>();
    s.Health.Health = health;
    return s;
  }
  DynamicBarricades& barricade(eng::Vec3 at, bool empty) {
    eng::SceneObject& o = world.scene().create("Barricade");
    o.tag = "Barricades";
    o.transform().setPosition(at);
    o.addComponent<eng::BoxCollider>().setSize({2, 2, 0.3f});
    auto& b = o.addComponent<DynamicBarricades>();
    // No boards are created; the flag alone tells the zombie whether there is something to strike.
    // It is set after the component is added, so it replaces whatever waking left there.
    b.allDequed = empty;
    return b;
  }
  static int soundsPlaying(MorviZombieStateManager& z) { return z.ZombieSFX._source->voiceCount(); }
};

struct WindowCase {
  float start, end, time;
  bool open;
};

class AttackWindow : public Attack, public ::testing::WithParamInterface<WindowCase> {};

// The state callbacks are called by hand with a chosen normalizedTime, so the edges are hit
// exactly, which stepping an animator couldn't promise.
TEST_P(AttackWindow, OpensFromItsStartUpToButNotIncludingItsEnd) {
  const WindowCase c = GetParam();
  MorviZombieStateManager& z = attacker();
  eng::Animator& animator = *z._animator;
  ZombieAttack window;
  window.attackStartTime = c.start;
  window.attackEndTime = c.end;
  eng::AnimatorStateInfo state;
  state.name = "Attack";
  window.onStateEnter(animator, state);
  EXPECT_TRUE(animator.getBool("isAttacking"));
  EXPECT_EQ(window._attackBehaviour, &z.attackBehaviour);
  state.normalizedTime = c.time;
  window.onStateUpdate(animator, state);
  // Open means start <= time < end: with 0.38 to 0.58, 0.38 is open and 0.58 is already closed.
  EXPECT_EQ(z.attackBehaviour.canAttack, c.open);
  window.onStateExit(animator, state);
  EXPECT_FALSE(animator.getBool("isAttacking"));
}

INSTANTIATE_TEST_SUITE_P(Table, AttackWindow,
                         ::testing::Values(WindowCase{0.38f, 0.58f, 0.37f, false}, WindowCase{0.38f, 0.58f, 0.38f, true},
                                           WindowCase{0.38f, 0.58f, 0.57f, true}, WindowCase{0.38f, 0.58f, 0.58f, false},
                                           WindowCase{0.5f, 0.5f, 0.5f, false},  // start = end: never open
                                           WindowCase{0.7f, 0.3f, 0.5f, false}));  // start > end: never open

TEST_F(Attack, OneStrikePerAttackAnimationInTheAttackDelayRhythm) {
  MorviZombieStateManager& z = attacker();
  VantorFPSController& p = player({0, 0, 1.2f});
  eng::Animator& animator = *z._animator;

  int animations = 0, strikes = 0, strikesThisAnimation = 0, maxPerAnimation = 0;
  int health = p.Health.currentHealth;
  bool wasAttacking = false;
  // Eight seconds, one step at a time, because the strikes are counted from changes between one
  // step and the next.
  for (int frame = 0; frame < static_cast<int>(8 / kDt); ++frame) {
    world.step(1, kDt);
    const bool attacking = animator.getBool("isAttacking");
    // Counts the moment isAttacking turns on, so an animation lasting many steps counts once and
    // the strike counter starts again with it.
    if (attacking && !wasAttacking) {
      ++animations;
      strikesThisAnimation = 0;
    }
    wasAttacking = attacking;
    if (p.Health.currentHealth < health) {
      // The damage is the drop since the last step. minDamage can occur, maxDamage can't: the
      // upper end is left out.
      const int damage = health - p.Health.currentHealth;
      EXPECT_GE(damage, z.attackBehaviour.minDamage);
      EXPECT_LT(damage, z.attackBehaviour.maxDamage);
      health = p.Health.currentHealth;
      ++strikes;
      maxPerAnimation = std::max(maxPerAnimation, ++strikesThisAnimation);
    }
  }
  EXPECT_EQ(z.currentZombieState, ZombieStates::Attacking);
  EXPECT_GE(animations, 3) << "an attack every clip length plus AttackDelay";
  EXPECT_LE(animations, 5);
  // Four animations, for example, may give three or four strikes, depending on where in the last
  // one the eight seconds end.
  EXPECT_GE(strikes, animations - 1) << "the last animation may still be before its window";
  EXPECT_LE(strikes, animations);
  EXPECT_EQ(maxPerAnimation, 1);
}

TEST_F(Attack, APlayerBelowOneHitPointOnlyGetsTheDamageEffect) {
  MorviZombieStateManager& z = attacker();
  VantorFPSController& p = player({0, 0, 1.2f});
  // Already at zero: the strike still counts as made, but the health must not go negative.
  p.Health.currentHealth = 0;
  z.attackBehaviour.Player.reset(&p);
  readyToStrike(z);
  world.step(1, kDt);
  EXPECT_TRUE(z.attackBehaviour.hasAttacked);
  EXPECT_EQ(p.Health.currentHealth, 0);
  EXPECT_TRUE(p.isRunning("ShowDamageVignette")) << "the controller's damage effect ran";
}

TEST_F(Attack, AStrikeOnASoldierMakesItTurnOnItsAttacker) {
  MorviZombieStateManager& z = attacker();
  ShooterAIStateManager& s = soldier({0, 0, 1.2f}, 50);
  z.attackBehaviour.ShooterAI.reset(&s);
  readyToStrike(z);
  world.step(1, kDt);
  EXPECT_LT(s.Health.Health, 50);
  // The struck soldier gets the zombie as its own target, so the link has to lead back to this
  // attacker.
  EXPECT_EQ(s.AttackBehaviour.Zombie.get(), &z);
}

TEST_F(Attack, ASoldierFoundDeadAtAStrikeIsDroppedButTheSoundPlays) {
  MorviZombieStateManager& z = attacker();
  // The soldier is dead before the strike, so the check has to happen at the strike itself and not
  // only when a target is picked.
  ShooterAIStateManager& s = soldier({0, 0, 1.2f}, 0);
  z.attackBehaviour.ShooterAI.reset(&s);
  readyToStrike(z);
  // Taken before the step because the zombie may already be making a sound; only the difference of
  // one counts.
  const int before = soundsPlaying(z);
  world.step(1, kDt);
  EXPECT_EQ(z.attackBehaviour.ShooterAI.get(), nullptr);
  EXPECT_EQ(s.Health.Health, 0);
  EXPECT_EQ(s.AttackBehaviour.Zombie.get(), nullptr);
  EXPECT_EQ(soundsPlaying(z), before + 1);
  EXPECT_TRUE(z.attackBehaviour.hasAttacked);
}

TEST_F(Attack, ABarricadeWithBoardsIsAttackedAndHeldAgainstOtherContacts) {
  MorviZombieStateManager& z = attacker();
  DynamicBarricades& b = barricade({0, 1, 1.2f}, false);
  z.attackBehaviour.SearchAttackTargets();
  EXPECT_EQ(z.currentZombieState, ZombieStates::Attacking);
  EXPECT_EQ(z.attackBehaviour.Barricade.get(), &b);
  EXPECT_TRUE(z.attackBehaviour.isAttackingBarricades);
  // The link goes both ways: the zombie holds the barricade and the barricade holds the zombie.
  EXPECT_EQ(b.Zombie.get(), &z);

  // The state is changed by hand so that a decision would show: IdentifyStates() has to leave
  // Chasing alone while isAttackingBarricades is set.
  z.currentZombieState = ZombieStates::Chasing;
  z.IdentifyStates();
  EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing) << "no state decision while busy with a barricade";
}

TEST_F(Attack, AnEmptyBarricadeSendsTheZombieBackToPatrolAndFreesIt) {
  MorviZombieStateManager& z = attacker();
  DynamicBarricades& b = barricade({0, 1, 1.2f}, false);
  z.attackBehaviour.SearchAttackTargets();
  ASSERT_EQ(b.Zombie.get(), &z);
  // The boards are gone while the zombie is still attached. The next scan must undo all that the
  // first one set, on both sides, or the barricade would go on holding a zombie that has left.
  b.allDequed = true;
  z.attackBehaviour.SearchAttackTargets();
  EXPECT_EQ(z.currentZombieState, ZombieStates::Patrolling);
  EXPECT_EQ(z.attackBehaviour.Barricade.get(), nullptr);
  EXPECT_FALSE(z.attackBehaviour.isAttackingBarricades);
  EXPECT_EQ(b.Zombie.get(), nullptr);
}

TEST_F(Attack, ATargetBehindAnObstacleInTheConeIsChasedNotAttacked) {
  eng::SceneObject& w = wall({0, 1, 0.7f}, {3, 2, 0.2f});
  w.setLayer(layerOf("Obstacle"));
  // SetUp() baked before the wall existed, so bake again with it in place.
  bake();
  MorviZombieStateManager& z = attacker();
  player({0, 0, 1.4f});
  z.attackBehaviour.SearchAttackTargets();
  // The wall stands at z = 0.7, halfway to the player at 1.4. The player is near enough to be
  // noticed and chased but is not entered as a visible target, so no attack starts through the
  // wall.
  EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing);
  EXPECT_TRUE(z.attackBehaviour.visibleTargets.empty());
}

}  // namespace
}  // namespace zombietest
