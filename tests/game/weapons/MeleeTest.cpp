// The melee weapon: which targets its cone gathers, one hit per target per swing at the moment of
// impact, swings in turn one clip apart, the holds that keep it from swinging, and its damage roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "weapons/HitReceivers.h"
#include "weapons/WeaponMelee.h"

namespace {

// Swings a knife at boxes placed around the player's look and records what a probe receiver is
// handed. The fixture's constructor builds the knife with three swings; a test may alter it, then
// calls ready() to start the world and let the cone gather, holds the shoot input and counts steps
// of 0.02 s. gathered() reads the knife's current target list and hitNames() the hits in order of
// arrival. The recorded hits live in a list shared by the whole file, which the constructor
// empties for each test.
struct Received {
  std::string target;
  int damage;
};
std::vector<Received> received;

// Records melee hits only, but returns true for the others as well, so they count as received.
bool takeMeleeProbe(eng::SceneObject& target, const Hit& hit) {
  if (hit.kind == HitKind::Melee) received.push_back({target.name, hit.damage});
  return true;
}

}  // namespace

ZED_HIT_RECEIVER({.name = "MeleeProbe", .tag = "MeleeProbe", .receive = &takeMeleeProbe});

namespace {

// Layer numbers, not masks: the constructor shifts them into bits, 1 << 6 = 64 for targets and 1
// << 3 = 8 for walls.
constexpr int kTargetLayer = 6;
constexpr int kWallLayer = 3;

class Melee : public weaponstest::WeaponsFixture {
 protected:
  Melee() {
    // The swings play clips through a ClipPlayer, so the world is given the animation system they
    // depend on.
    world.engine().addSystem<eng::AnimationSystem>();
    received.clear();
    eng::SceneObject& o = world.scene().create("Knife", &weaponCamera->transform());
    o.addComponent<eng::ClipPlayer>().playAutomatically = false;
    knife = &o.addComponent<WeaponMelee>();
    knife->WeaponName = "Knife";
    MeleeAttackFOVProperties& range = knife->_MeleeAttackRange;
    range.hitMask = 1u << kTargetLayer;
    range.obstacleMask = 1u << kWallLayer;
    range.hitTags = {"MeleeProbe"};
    // With both ends equal the roll has one outcome, so each hit is expected to deal exactly 9.
    knife->_MeleeAttack.minDamage = knife->_MeleeAttack.maxDamage = 9;
    MeleeAttackAnimationProperties& swings = knife->_MeleeAnimations;
    swings._weaponAnimation.reset(o.getComponent<eng::ClipPlayer>());
    // Takes the swings in list order, which the test of successive swings depends on.
    swings.playRandom = false;
    for (const char* clip : {"Knife Slash 1", "Knife Slash 2", "Knife Stab"})
      swings._MeleeAnimations.push_back(AttackAnimationClassification{.animationClip = clip, .attackStartTime = 0.2f});
  }

  /// A target of 0.4 m at the player's feet level, `distance` metres off at `degrees` right of the look.
  eng::SceneObject& place(const std::string& name, float degrees, float distance, const std::string& tag = "MeleeProbe") {
    eng::SceneObject& o = world.scene().create(name);
    o.tag = tag;
    o.setLayer(kTargetLayer);
    // Sine goes to x and cosine to z, so 0 degrees is straight ahead and positive angles lie to
    // the right. For example, 10 degrees at 2 m gives about (0.35, 0, 1.97).
    const float a = degrees * eng::mathx::kDeg2Rad;
    o.transform().setPosition({std::sin(a) * distance, 0, std::cos(a) * distance});
    o.addComponent<eng::BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
    return o;
  }
  /// A wall across the look at `distance`, tall enough to cover the camera's line.
  void wall(float distance) {
    eng::SceneObject& o = world.scene().create("Wall");
    o.setLayer(kWallLayer);
    o.transform().setPosition({0, 1, distance});
    o.addComponent<eng::BoxCollider>().setSize({4, 3, 0.1f});
  }
  // The three steps give the knife time to fill its target list, so targets and settings should be
  // in place before this call.
  void ready() {
    start();
    steps(3);
  }
  std::vector<std::string> gathered() const {
    std::vector<std::string> names;
    // An entry may no longer refer to an object, so empty ones are skipped before the name is
    // read.
    for (const auto& t : knife->_MeleeAttackRange.visibleTargets)
      if (t) names.push_back(t->name);
    return names;
  }
  std::vector<std::string> hitNames() const {
    std::vector<std::string> names;
    for (const Received& r : received) names.push_back(r.target);
    return names;
  }

  WeaponMelee* knife = nullptr;
};

// The cases at 17 and -18 degrees close in on the edge from both sides, which puts the full cone
// between 34 and 36 degrees. The reach is bounded the same way, between 2 and 3.6 m.
TEST_F(Melee, TheConeGathersTargetsInReachInsideHalfItsAngle) {
  struct Case {
    const char* name;
    float degrees, distance;
    bool gathered;
  } cases[] = {{"ahead", 0, 2, true},         {"10 degrees", 10, 2, true},   {"17 degrees", 17, 2, true},
               {"18 degrees", -18, 2, false}, {"30 degrees", 30, 1.5f, false}, {"out of reach", 0, 3.6f, false},
               {"behind", 180, 1, false}};
  for (const Case& c : cases) place(c.name, c.degrees, c.distance);
  ready();
  const std::vector<std::string> names = gathered();
  for (const Case& c : cases)
    EXPECT_EQ(std::count(names.begin(), names.end(), c.name), c.gathered ? 1 : 0) << c.name;
}

TEST_F(Melee, AnUntaggedColliderFoundFirstEndsTheSearchAndAWallShields) {
  // Must be placed before the other target, since the search ends at the first collider without a
  // wanted tag. At 40 degrees the crate lies outside the cone and still ends it.
  place("Crate", 40, 1, "Untagged");
  place("Behind the crate in the search", 0, 2);
  ready();
  EXPECT_TRUE(gathered().empty()) << "the crate comes first in the overlap and ends the search";

  // With the crate gone, the wall is the one remaining reason for an empty list.
  world.scene().destroy(*world.scene().find("Crate"));
  wall(1);
  steps(2);
  EXPECT_TRUE(gathered().empty()) << "the wall stands between the camera and the target";
}

TEST_F(Melee, ASwingHitsEveryGatheredTargetOnceEvenOneThatLeftTheCone) {
  eng::SceneObject& left = place("Leaves", 0, 2);
  place("Stays", 10, 2);
  ready();
  ASSERT_EQ(gathered().size(), 2u);
  // Moved only after it has been gathered. The swing works from the list it started with, so
  // leaving the cone does not spare the target.
  left.transform().setPosition({0, 0, -3});  // walked out of the cone during the wind-up
  inputs().shootInput = true;
  steps(5);  // 0.1 s: before the impact
  EXPECT_TRUE(received.empty());
  inputs().shootInput = false;
  // Steps 6 to 25 take the time to 0.5 s. A second swing would need 0.55 s, and the trigger is
  // already released, so each target can be hit only once.
  steps(20);  // past the impact at 0.2 s, still inside the 0.55 s swing
  EXPECT_EQ(hitNames(), (std::vector<std::string>{"Leaves", "Stays"}));
  for (const Received& r : received) EXPECT_EQ(r.damage, 9);
  EXPECT_EQ(gathered(), std::vector<std::string>{"Stays"})
      << "the list is emptied at the impact; only what is still in the cone is gathered again";
}

TEST_F(Melee, HeldFireSwingsInTurnOneClipLengthApart) {
  ready();
  std::vector<std::pair<std::string, double>> starts;
  inputs().shootInput = true;
  const double t0 = eng::time().now();
  // Three clips take 0.55 + 0.55 + 0.6 = 1.7 s, so the fourth swing starts well within the 150
  // steps, or 3 s. The limit keeps a knife that stops swinging from looping forever.
  for (int i = 0; i < 150 && starts.size() < 4; ++i) {
    const float timer = knife->_MeleeAttack.attackTimer;
    // The timer grows between swings and falls back when one starts, so a lower value after the
    // step marks a start. The first swing is also accepted by its clip name appearing.
    steps(1);
    if (knife->_MeleeAttack.attackTimer < timer || (starts.empty() && !knife->_MeleeAnimations.currentClipPlayed.empty()))
      starts.emplace_back(knife->_MeleeAnimations.currentClipPlayed, eng::time().now() - t0);
  }
  ASSERT_EQ(starts.size(), 4u);
  const char* order[] = {"Knife Slash 1", "Knife Slash 2", "Knife Stab", "Knife Slash 1"};
  const double lengths[] = {0.55, 0.55, 0.6};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(starts[i].first, order[i]) << i;
  for (std::size_t i = 1; i < 4; ++i) {
    const double gap = starts[i].second - starts[i - 1].second;
    // A swing may not start before the previous clip has ended, but steps are 0.02 s long, so it
    // may come up to 0.05 s late.
    EXPECT_GE(gap, lengths[i - 1] - 1e-6) << "swing " << i;
    EXPECT_LE(gap, lengths[i - 1] + 0.05) << "swing " << i;
  }
  // The fourth swing is Knife Slash 1 again, hence 0.55 and not the 0.6 of the stab before it.
  EXPECT_FLOAT_EQ(knife->_MeleeAttack.attackDelay, 0.55f) << "the delay is the last swing's clip length";
}

TEST_F(Melee, NoSwingWhileTheInventoryIsOpenOrAWeaponIsBeingDrawn) {
  place("Target", 0, 2);
  ready();
  inputs().shootInput = true;
  inputs().inventoryInput = true;
  // Thirty steps are 0.6 s, enough for an impact at 0.2 s, so an empty list means that no swing
  // began.
  steps(30);
  inputs().inventoryInput = false;
  // Starts before another step has run, so the held trigger never meets a moment without a hold.
  ammo->beginEquipMotion();
  steps(30);
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(knife->_MeleeAnimations.currentClipPlayed.empty());
  ammo->endEquipMotion();
  steps(30);
  // Exactly one hit: the first swing lands after 0.2 s, and a second, starting at 0.55 s, would
  // land after the 0.6 s are over.
  EXPECT_EQ(hitNames(), std::vector<std::string>{"Target"});
}

TEST_F(Melee, AnImpactLaterThanTheClipDealsNothingAndKeepsTheTargets) {
  // The impact would come at 1 s, but the longest clip ends at 0.6 s, so no swing reaches it. As
  // the list is emptied at the impact, the target stays in it.
  for (auto& swing : knife->_MeleeAnimations._MeleeAnimations) swing.attackStartTime = 1;
  place("Target", 0, 2);
  ready();
  inputs().shootInput = true;
  steps(60);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(gathered(), std::vector<std::string>{"Target"});
}

TEST_F(Melee, AKnifeWithoutSwingsNeverAttacksAndSaysSoOnce) {
  knife->_MeleeAnimations._MeleeAnimations.clear();
  place("Target", 0, 2);
  ready();
  inputs().shootInput = true;
  // The trigger is held for 60 steps, so a message written at each attempt would be counted many
  // times.
  steps(60);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(world.log().count("no swings"), 1);
}

// With no target in reach and a swing whose clip the clip player lacks, held fire swings at the
// designed pace (not every frame), hits nothing and says once which clip is missing.
TEST_F(Melee, ASwingWithoutItsClipKeepsTheDesignedPaceAndSaysSoOnce) {
  knife->_MeleeAnimations._MeleeAnimations = {AttackAnimationClassification{.animationClip = "No Such Swing", .attackStartTime = 0.2f}};
  // Stands in for the clip length, which normally sets the delay. Two seconds at 0.5 s make about
  // 4 swings; the bounds of 3 and 5 allow for the first one and for step rounding.
  knife->_MeleeAttack.attackDelay = 0.5f;
  ready();
  inputs().shootInput = true;
  int swings = 0;
  for (int i = 0; i < 100; ++i) {  // two seconds
    const float timer = knife->_MeleeAttack.attackTimer;
    steps(1);
    if (knife->_MeleeAttack.attackTimer < timer) ++swings;
  }
  EXPECT_GE(swings, 3);
  EXPECT_LE(swings, 5);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(world.log().count("no swing clip \"No Such Swing\""), 1);
}

// The opposite of the bullet roll, which includes its minimum and leaves out its maximum: here 5
// to 15 gives 6 to 15, and 0 to 1 always gives 1. Equal ends give that value.
TEST(MeleeDamage, TheRollIsAboveTheMinimumAndUpToTheMaximum) {
  struct Case {
    int minDamage, maxDamage, lowest, highest;
  } cases[] = {{5, 15, 6, 15}, {9, 9, 9, 9}, {0, 1, 1, 1}};
  for (const Case& c : cases) {
    MeleeAttackProperties p;
    p.minDamage = c.minDamage;
    p.maxDamage = c.maxDamage;
    // Start values beyond any roll, so the first one replaces both.
    int lo = 1 << 30, hi = -(1 << 30);
    // Both ends of the range have to turn up at least once. With ten possible values in the widest
    // case, 2000 rolls make a miss practically impossible.
    for (int i = 0; i < 2000; ++i) {
      const int d = p.RollDamage();
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    EXPECT_EQ(lo, c.lowest) << c.minDamage << ".." << c.maxDamage;
    EXPECT_EQ(hi, c.highest) << c.minDamage << ".." << c.maxDamage;
  }
}

}  // namespace
