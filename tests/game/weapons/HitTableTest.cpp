// The one damage table of hit resolution: which receiver each kind of object hit reaches, with
// the rolled damage, the damage power-up's factor and the flat head-shot damage.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "WeaponsFixture.h"
#include "items/PowerupsManager.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "shooterai/TurretProjectile.h"
#include "weapons/BulletHits.h"
#include "weapons/HealthScript.h"
#include "world/DestructibleProps.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieHead.h"

namespace weaponstest {
namespace {

/// Builds the object hit (inactive, so no receiver runs its own start-up) and reads the health
/// the dispatch should change.
struct Receiver {
  // Becomes part of the generated test name, so it must be unique in the table and made of letters
  // and digits only.
  std::string name;
  // Returns the object the bullet strikes, which may be a child of the one that holds the health.
  std::function<eng::SceneObject&(eng::Scene&)> build;
  // Gets the struck object, not the owner of the health, and has to find its own way up to the
  // component.
  std::function<int(eng::SceneObject&)> health;
  /// Health lost per point of rolled damage (0: not reached), and a flat loss on top.
  int perPoint;
  // Not scaled by the power-up: a head shot costs the same with a multiplier of 3 as without one.
  int flat;
};

// For kinds whose receiver sits on the struck object itself; heads and limbs are built by hand
// because they need a parent.
eng::SceneObject& tagged(eng::Scene& s, const char* tag) {
  eng::SceneObject& o = s.createInactive("Hit");
  o.tag = tag;
  return o;
}

// Searches from the struck object upwards, so it serves a body that carries the manager itself as
// well as a head or arm below it. One of them must carry it, as the result is used without a null
// check.
MorviZombieHealth& zombieHealth(eng::SceneObject& o) {
  return o.getComponentInParent<MorviZombieStateManager>()->ZombieHealthStats;
}

// Each row gives a builder, a health reader, the loss per rolled point and the flat loss. The
// position of the rows matters: the head-shot test further down takes ZombieHead as kReceivers[1],
// so new rows belong after it.
const Receiver kReceivers[] = {
    {"ZombieBody",
     [](eng::Scene& s) -> eng::SceneObject& {
       auto& o = tagged(s, "MorviZombie");
       o.addComponent<MorviZombieStateManager>();
       return o;
     },
     [](eng::SceneObject& o) { return zombieHealth(o).CurrentHealth; }, 1, 0},
    {"ZombieHead",
     [](eng::Scene& s) -> eng::SceneObject& {
       auto& zombie = s.createInactive("Zombie");
       zombie.addComponent<MorviZombieStateManager>();
       // The head is created active, but under an inactive zombie, which keeps the whole figure
       // from starting up.
       auto& head = s.create("Head", &zombie.transform());
       head.tag = "MorviZombie";
       head.addComponent<ZombieHead>();
       return head;
     },
     [](eng::SceneObject& o) { return zombieHealth(o).CurrentHealth; }, 0, BulletHits::kHeadShotDamage},
    {"DogHead",
     [](eng::Scene& s) -> eng::SceneObject& {
       auto& dog = s.createInactive("Dog");
       dog.addComponent<HealthScript>();
       auto& head = s.create("Head", &dog.transform());
       head.tag = "MorviZombie";
       // The flag is what sets this row apart from ZombieHead: the flat damage goes to a
       // HealthScript on the parent instead of to a zombie's state manager.
       head.addComponent<ZombieHead>().isDogHead = true;
       return head;
     },
     [](eng::SceneObject& o) { return o.getComponentInParent<HealthScript>()->Health; }, 0,
     BulletHits::kHeadShotDamage},
    {"ZombieLimbWithoutStateManager",
     [](eng::Scene& s) -> eng::SceneObject& {
       auto& zombie = s.createInactive("Zombie");
       zombie.addComponent<MorviZombieStateManager>();
       auto& arm = s.create("Arm", &zombie.transform());
       // Tagged like a body but with neither a state manager nor a ZombieHead of its own. The
       // manager on the parent is not enough, so the expected loss is 0.
       arm.tag = "MorviZombie";
       return arm;
     },
     [](eng::SceneObject& o) { return zombieHealth(o).CurrentHealth; }, 0, 0},
    {"Turret",
     [](eng::Scene& s) -> eng::SceneObject& {
       auto& o = tagged(s, "Turret");
       o.addComponent<Turret>();
       return o;
     },
     [](eng::SceneObject& o) { return o.getComponent<Turret>()->_turretHealth.Health; }, 1, 0},
    {"Player",
     [](eng::Scene& s) -> eng::SceneObject& {
       auto& o = tagged(s, "Player");
       // Health is filled in by hand, with plenty left for the largest loss expected of this row,
       // 12 points.
       o.addComponent<VantorFPSController>().Health.currentHealth = 100;
       return o;
     },
     [](eng::SceneObject& o) { return o.getComponent<VantorFPSController>()->Health.currentHealth; }, 1, 0},
    {"Destructible",
     [](eng::Scene& s) -> eng::SceneObject& {
       auto& o = tagged(s, "Destructible");
       o.addComponent<DestructibleProps>();
       return o;
     },
     [](eng::SceneObject& o) { return o.getComponent<DestructibleProps>()->Health; }, 1, 0},
    {"Soldier",
     [](eng::Scene& s) -> eng::SceneObject& {
       auto& o = tagged(s, "ShooterAI");
       o.addComponent<ShooterAIStateManager>();
       return o;
     },
     [](eng::SceneObject& o) { return o.getComponent<ShooterAIStateManager>()->Health.Health; }, 1, 0},
    {"UntaggedSoldier",
     [](eng::Scene& s) -> eng::SceneObject& {
       // The same component as in the Soldier row under another tag: the loss of 0 shows that the
       // tag decides and the component alone does not.
       auto& o = tagged(s, "Untagged");
       o.addComponent<ShooterAIStateManager>();
       return o;
     },
     [](eng::SceneObject& o) { return o.getComponent<ShooterAIStateManager>()->Health.Health; }, 0, 0},
};

struct TableCase {
  // Points into kReceivers, which lives as long as the program, so the cases can be copied freely.
  const Receiver* receiver;
  int multiplier;  // 0: no damage power-up active
};

// Parameterised tests need this fixture of their own; the plain TEST_F cases use Dispatch, which
// has the same world but asks for no parameter.
class Table : public WeaponsFixture, public ::testing::WithParamInterface<TableCase> {};
class Dispatch : public WeaponsFixture {};

TEST_P(Table, ReachesItsReceiverWithTheRolledAndMultipliedDamage) {
  const TableCase& c = GetParam();
  // With 0 no PowerupsManager is created at all, so the plain cases also cover a scene that has
  // none.
  if (c.multiplier != 0) {
    auto& powerups = world.scene().create("Powerups").addComponent<PowerupsManager>();
    powerups._DamageMultiplier.isActive = true;
    powerups._DamageMultiplier.DamageMultiplierAmount = c.multiplier;
  }
  BulletHits hits;
  hits.minDamage = 4;
  hits.maxDamage = 4;  // an empty range rolls exactly 4
  eng::SceneObject& hit = c.receiver->build(world.scene());
  const int before = c.receiver->health(hit);
  eng::SceneObject& gun = world.scene().create("Gun");
  hits.GiveDamage(hit, &gun);
  const int factor = c.multiplier == 0 ? 1 : c.multiplier;
  // Worked through with a multiplier of 3: a turret loses 1 * 4 * 3 + 0 = 12, while a zombie's
  // head loses 0 * 4 * 3 plus the flat kHeadShotDamage. Without the power-up the turret loses 4.
  EXPECT_EQ(before - c.receiver->health(hit), c.receiver->perPoint * 4 * factor + c.receiver->flat);
}

std::vector<TableCase> allCases() {
  std::vector<TableCase> out;
  // Must loop by reference: the address of a copy would dangle as soon as the loop moved on.
  for (const Receiver& r : kReceivers)
    for (int m : {0, 3}) out.push_back({&r, m});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Receivers, Table, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                           // Gives names such as TurretPlain and TurretMultiplied, which keeps the
                           // two cases of a row apart.
                           return info.param.receiver->name + (info.param.multiplier ? "Multiplied" : "Plain");
                         });

TEST(DamageRoll, RangeIsMinimumInclusiveToMaximumExclusive) {
  eng::TestWorld world;
  BulletHits hits;  // 1 to 5: rolls 1, 2, 3 or 4
  auto& prop = world.scene().createInactive("Prop");
  prop.tag = "Destructible";
  auto& health = prop.addComponent<DestructibleProps>();
  std::set<int> seen;
  // The more hits, the surer it is that each possible roll turns up. With four values about
  // equally likely, 400 hits practically never miss one, and a single 5 or 0 would spoil the set.
  for (int i = 0; i < 400; ++i) {
    const int before = health.Health;
    hits.GiveDamage(prop, nullptr);
    seen.insert(before - health.Health);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(Dispatch, AHeadShotIsLoggedAndARocketHitExplodesIt) {
  BulletHits hits;
  eng::SceneObject& head = kReceivers[1].build(world.scene());
  hits.GiveDamage(head, nullptr);
  EXPECT_TRUE(world.log().contains("OnHeadShot"));

  // Created active, unlike the other targets, because the explosion is recognised by the object
  // being switched off. It is given no tag here, only the projectile component.
  eng::SceneObject& rocket = world.scene().create("Rocket");
  rocket.addComponent<TurretProjectile>();
  hits.GiveDamage(rocket, nullptr);
  EXPECT_FALSE(rocket.activeSelf());
}

TEST_F(Dispatch, AReceiverWithoutItsHealthComponentIsReportedOnce) {
  BulletHits hits;
  // Has the tag that leads to the player's receiver but not the component, so each of the three
  // hits fails in the same way and only one may be logged.
  eng::SceneObject& bare = tagged(world.scene(), "Player");
  for (int i = 0; i < 3; ++i) hits.GiveDamage(bare, nullptr);
  EXPECT_EQ(world.log().count("carries no VantorFPSController"), 1);
}

TEST_F(Dispatch, ImpactEffectsChooseRowsByTagInOrder) {
  BulletHits hits;
  auto& spark = world.scene().createInactive("Spark");
  auto& dust = world.scene().createInactive("Dust");
  hitInfo a, b, other, empty;
  a.hitTag = "Wall";
  a.hitParticle.reset(&spark);
  b.hitTag = "Wall";
  b.hitParticle.reset(&dust);
  other.hitTag = "Metal";
  other.hitParticle.reset(&spark);
  empty.hitTag = "Wall";
  // Metal does not match the wall's tag and the last row has no particle, so two of the four rows
  // spawn something. Spark comes before Dust because its row stands first.
  hits.hits = {a, other, b, empty};
  auto& wall = world.scene().create("Wall");
  wall.tag = "Wall";
  hits.SpawnBulletHits(wall, {0, 0, 1}, {0, 0, -1});
  ASSERT_EQ(wall.transform().childCount(), 2);
  EXPECT_EQ(wall.transform().child(0)->object().name, "Spark (Clone)");
  EXPECT_EQ(wall.transform().child(1)->object().name, "Dust (Clone)");
}

}  // namespace
}  // namespace weaponstest
