// A kind registered in its own file (this one) is reached by every weapon's hits and asked by
// auto-fire, with no edit to the weapons; receivers of one tag run in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testkit/TestWorld.h"
#include "weapons/BulletHits.h"
#include "weapons/HitReceivers.h"

namespace {

// Registers probe receivers at namespace scope and checks how a hit finds them by the tag of the
// object struck. The two HitProbe receivers append a line to this shared list, so its order is the
// order in which they ran; a test that compares it must clear it first. Bullet hits through
// GiveDamage() and direct calls of Deliver() end in the same receivers.
std::vector<std::string> received;

bool second(eng::SceneObject&, const Hit& hit) {
  received.push_back("second " + std::to_string(hit.damage));
  return true;
}
bool first(eng::SceneObject&, const Hit& hit) {
  received.push_back(std::string("first ") + (hit.kind == HitKind::Melee ? "melee" : "other"));
  return true;
}
// Returning false tells the dispatch that the object lacks what this receiver needs, which leads
// to the warning tested last.
bool nothingThere(eng::SceneObject&, const Hit&) { return false; }
bool probeWanted(const eng::SceneObject& o) { return o.name == "Wanted"; }

}  // namespace

// Registered out of order on purpose: the table orders them.
ZED_HIT_RECEIVER({.name = "ProbeSecond", .tag = "HitProbe", .order = 2, .receive = &second});
// Of the two HitProbe receivers only this one answers for auto-fire, so its answer decides for the
// tag.
ZED_HIT_RECEIVER({.name = "ProbeFirst", .tag = "HitProbe", .order = 1, .receive = &first, .isAutoFireTarget = &probeWanted});
ZED_HIT_RECEIVER({.name = "ProbeBody", .tag = "HitProbeMissing", .receive = &nothingThere, .warnWhenMissing = true});

TEST(HitReceivers, ARegisteredKindTakesEveryHitOfItsTagInOrder) {
  eng::TestWorld world;
  eng::SceneObject& probe = world.scene().createInactive("Probe");
  probe.tag = "HitProbe";
  eng::SceneObject& other = world.scene().createInactive("Other");
  other.tag = "Untagged";

  received.clear();
  BulletHits hits;
  // An empty range rolls exactly its minimum, so the damage is 7 each time.
  hits.minDamage = hits.maxDamage = 7;
  hits.GiveDamage(probe, nullptr);
  hits.GiveDamage(other, nullptr);
  HitReceivers::Deliver(probe, Hit{.damage = 3, .kind = HitKind::Melee});
  // Four entries for three hits: two receivers for each of the two probe hits, and none for the
  // untagged object.
  EXPECT_EQ(received, (std::vector<std::string>{"first other", "second 7", "first melee", "second 3"}));
}

TEST(HitReceivers, AutoFireAsksTheReceiversOfTheTag) {
  eng::TestWorld world;
  eng::SceneObject& wanted = world.scene().createInactive("Wanted");
  eng::SceneObject& ignored = world.scene().createInactive("Ignored");
  // Has the name probeWanted() accepts but not the tag, so a true result would mean the tag had
  // been ignored.
  eng::SceneObject& untagged = world.scene().createInactive("Wanted");
  wanted.tag = ignored.tag = "HitProbe";
  EXPECT_TRUE(HitReceivers::IsAutoFireTarget(wanted));
  EXPECT_FALSE(HitReceivers::IsAutoFireTarget(ignored));
  EXPECT_FALSE(HitReceivers::IsAutoFireTarget(untagged));
}

TEST(HitReceivers, ATaggedObjectWithoutItsReceiverIsReportedOnce) {
  eng::TestWorld world;
  eng::SceneObject& bare = world.scene().createInactive("Bare");
  bare.tag = "HitProbeMissing";
  for (int i = 0; i < 3; ++i) HitReceivers::Deliver(bare, Hit{.damage = 1});
  EXPECT_EQ(world.log().count("carries no ProbeBody"), 1);
}
