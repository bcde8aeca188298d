// Trigger enter / stay / exit: which pairs report, when, and to whom.
#include "PhysicsFixture.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

using eng::Vec3;

// Places overlapping or separated colliders, attaches listeners that log each message as "enter:",
// "stay:" or "exit:" plus the other object's name, and steps the world. Changes to position,
// radius, layer or enabled state show up in the logs at the next step; destruction is the
// exception and ends a pair at the end of the frame. Several tests compare the whole event list,
// so an extra or missing message fails them as much as a wrong one. Since a pair's first step
// gives an enter and no stay, tests for stays need at least two steps.
class Triggers : public PhysicsTest {};

// A trigger pair reports only when a rigid body or the character capsule takes part.
struct PairCase {
  const char* name;
  bool triggerHasBody;
  bool otherHasBody;
  // When set, the capsule replaces the sphere, and otherHasBody and otherIsTrigger are not read.
  bool otherIsCapsule;
  bool otherIsTrigger;
  bool reports;
};

class TriggerPairRule : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairRule, ReportsOnlyWithABodyOrCapsuleOnOneSide) {
  const PairCase& p = GetParam();
  // The centres are 0.5 apart and the zone's radius is 2, so the shapes overlap in each case and
  // only the pair rule decides the outcome.
  auto& zone = sphere("Zone", {0, 0, 0}, 2, true);
  if (p.triggerHasBody) body(zone, true);
  eng::Collider* other = nullptr;
  if (p.otherIsCapsule) {
    auto& cc = object("Other", {0, 0, 0.5f}).addComponent<eng::CharacterController>();
    other = &cc;
  } else {
    other = &sphere("Other", {0, 0, 0.5f}, 0.5f, p.otherIsTrigger);
    if (p.otherHasBody) body(*other, true);
  }
  auto& log = listen(zone);
  auto& otherLog = listen(*other);
  steps();
  // Both sides are checked: a reporting pair tells each object about the other, even one whose
  // collider is no trigger.
  EXPECT_EQ(log.count("enter:Other"), p.reports ? 1 : 0);
  EXPECT_EQ(otherLog.count("enter:Zone"), p.reports ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairRule,
    ::testing::Values(PairCase{"static_vs_static", false, false, false, false, false},
                      PairCase{"static_vs_static_trigger", false, false, false, true, false},
                      PairCase{"static_vs_body", false, true, false, false, true},
                      PairCase{"body_vs_static", true, false, false, false, true},
                      PairCase{"static_vs_capsule", false, false, true, false, true},
                      PairCase{"trigger_vs_trigger_with_body", true, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, EnterOnceThenStayEveryStepThenExit) {
  auto& zone = sphere("Zone", {0, 0, 0}, 1, true);
  auto& mover = sphere("Mover", {0, 0, 0.5f}, 0.25f);
  body(mover, true);
  auto& log = listen(zone);
  steps(3);
  // The step that reports the enter sends no stay, so three steps give one enter and two stays.
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter:Mover", "stay:Mover", "stay:Mover"}));
  mover.transform().setPosition({0, 0, 5});
  steps(2);
  // Two steps after the move, the exit is still the last event: no stay follows it, and it is not
  // repeated.
  EXPECT_EQ(log.events.back(), "exit:Mover");
  EXPECT_EQ(log.count("exit:Mover"), 1);
}

TEST_F(Triggers, ZeroRadiusSphereTouchesNothingEvenInsideAnotherTrigger) {
  // The sensor has a body and surrounds the other trigger, so this pair would report if the radius
  // were above 0.
  auto& sensor = sphere("Sensor", {0, 0, 0}, 10, true);
  body(sensor, true);
  auto& silent = sphere("Noise", {0, 0, 0}, 0, true);
  auto& log = listen(sensor);
  auto& noiseLog = listen(silent);
  steps(3);
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(noiseLog.events.empty());
  EXPECT_TRUE(eng::physics::overlapSphere({0, 0, 0}, 1).size() == 1u) << "only the sensor, not the radius-0 sphere";
}

TEST_F(Triggers, ResizingReportsAtTheNextStep) {
  auto& sensor = sphere("Sensor", {0, 0, 0}, 1, true);
  body(sensor, true);
  auto& noise = sphere("Noise", {0, 0, 5}, 0, true);
  auto& log = listen(sensor);
  steps();
  // The radii now add up to 1 + 4.5 = 5.5, more than the distance of 5. Nothing moved, so the new
  // radius alone has to start the pair.
  noise.setRadius(4.5f);
  steps();
  // The full list shows that the earlier step, with radius 0, reported nothing.
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter:Noise"}));
  noise.setRadius(0);
  steps();
  EXPECT_EQ(log.events.back(), "exit:Noise");
}

// Two trigger spheres (a noise and a sensor) touch when their centres are at most the sum of
// their radii apart, the edge included.
TEST_F(Triggers, TwoTriggerSpheresMeetUpToTheSumOfTheirRadii) {
  struct Gap {
    float distance;
    bool meet;
  };
  // The radii add up to 1 + 2 = 3, so the three distances lie just inside, exactly on and just
  // outside the edge.
  for (const Gap g : {Gap{2.99f, true}, Gap{3.0f, true}, Gap{3.02f, false}}) {
    auto& sensor = sphere("Sensor", {0, 0, 0}, 1, true);
    body(sensor, true);
    auto& noise = sphere("Noise", {0, 0, g.distance}, 2, true);
    auto& log = listen(sensor);
    steps(2);
    EXPECT_EQ(log.count("enter:Noise"), g.meet ? 1 : 0) << g.distance;
    EXPECT_EQ(log.count("stay:Noise"), g.meet ? 1 : 0) << g.distance;
    world.scene().destroy(sensor.object());
    world.scene().destroy(noise.object());
    // Lets the destruction take effect before the next round puts new spheres with the same names
    // in the same place.
    steps();
  }
}

// Stays go only to behaviours that handle them; the others still hear enters and exits.
TEST_F(Triggers, ABehaviourWithoutAStayHandlerHearsEntersAndExitsOnly) {
  struct EnterCount : eng::Behaviour {
    int enters = 0, exits = 0;
    void onTriggerEnter(eng::Collider&) override { ++enters; }
    void onTriggerExit(eng::Collider&) override { ++exits; }
  };
  auto& zone = sphere("Zone", {0, 0, 0}, 1, true);
  auto& mover = sphere("Mover", {0, 0, 0.5f}, 0.25f);
  body(mover, true);
  auto& counter = zone.object().addComponent<EnterCount>();
  auto& log = listen(zone);
  steps(4);
  // EnterCount does not override onTriggerStay, and that alone makes it count as not hearing
  // stays; the log on the same object does hear them.
  EXPECT_FALSE(counter.hearsTriggerStay());
  EXPECT_TRUE(log.hearsTriggerStay());
  // Four steps are one enter and three stays. The deaf behaviour on the zone must not keep the log
  // beside it from getting them.
  EXPECT_EQ(log.count("stay:Mover"), 3);
  mover.transform().setPosition({0, 0, 5});
  steps();
  EXPECT_EQ(counter.enters, 1);
  EXPECT_EQ(counter.exits, 1);
}

// Stays go out in pair order; a stay handler that gives another collider a listener makes that
// collider hear its later pairs of the same step, though an earlier pair found it deaf.
TEST_F(Triggers, AListenerAddedByAStayHandlerHearsTheLaterStaysOfTheStep) {
  struct GivesAnEar : eng::Behaviour {
    eng::SceneObject* deaf = nullptr;
    ContactLog* ear = nullptr;
    void onTriggerStay(eng::Collider&) override {
      // Adds the log during the first stay only. Without the check, each later stay would add
      // another log and point ear at a new, empty one.
      if (!ear) ear = &deaf->addComponent<ContactLog>();
    }
  };
  // Made in this order, the pairs go (X, D), (A, B), (C, D).
  sphere("X", {1.5f, 0, 0}, 1);
  auto& a = sphere("A", {20, 0, 0}, 1, true);
  body(sphere("B", {20, 0, 0.5f}, 0.5f), true);
  sphere("C", {-1.5f, 0, 0}, 1);
  auto& d = sphere("D", {0, 0, 0}, 1, true);
  body(d, true);
  auto& giver = a.object().addComponent<GivesAnEar>();
  giver.deaf = &d.object();
  // The first step only sends enters. In the second, (X, D) comes while D has no listener, (A, B)
  // then adds one, and (C, D) is the first stay it hears. X and C are 3 apart with radius 1 each,
  // so they do not touch.
  steps(2);
  ASSERT_NE(giver.ear, nullptr);
  EXPECT_EQ(giver.ear->events, (std::vector<std::string>{"stay:C"}));
  steps();
  // From the third step on the listener is there from the start, so it hears X as well, in pair
  // order.
  EXPECT_EQ(giver.ear->events, (std::vector<std::string>{"stay:C", "stay:X", "stay:C"}));
}

TEST_F(Triggers, MessagesReachTheColliderObjectAndTheBodyObject) {
  eng::SceneObject& root = object("Zombie");
  auto& rb = root.addComponent<eng::RigidBody>();
  rb.setKinematic(true);
  // The collider sits on a child, below the object that holds the body. The child's collider
  // belongs to that body, so the pair reports although the player has none.
  eng::SceneObject& child = object("Sensor Trigger", {0, 0, 0}, &root.transform());
  auto& s = child.addComponent<eng::SphereCollider>();
  s.setRadius(3);
  s.setTrigger(true);
  auto& rootLog = root.addComponent<ContactLog>();
  auto& childLog = child.addComponent<ContactLog>();
  sphere("Player", {0, 0, 1}, 0.5f);
  steps();
  // One message for each object: the body's object hears the child's contact once, under the name
  // of the other collider's object.
  EXPECT_EQ(rootLog.events, (std::vector<std::string>{"enter:Player"}));
  EXPECT_EQ(childLog.events, (std::vector<std::string>{"enter:Player"}));
}

TEST_F(Triggers, DisabledBehavioursStillHearContacts) {
  auto& zone = sphere("Zone", {0, 0, 0}, 1, true);
  body(zone, true);
  sphere("Other", {0, 0, 0}, 0.5f);
  auto& log = listen(zone);
  // Switches off the listening behaviour, not the collider. Its object stays active, which is what
  // counts for delivery.
  log.setEnabled(false);
  steps();
  EXPECT_EQ(log.count("enter:Other"), 1);
}

TEST_F(Triggers, CollidersOfOneBodyNeverReportAgainstEachOther) {
  eng::SceneObject& root = object("Body");
  root.addComponent<eng::RigidBody>().setKinematic(true);
  auto& a = root.addComponent<eng::SphereCollider>();
  a.setTrigger(true);
  // The box hangs below the root, so it belongs to the root's body like the sphere. Their centres
  // are only 0.2 apart, and one of them is a trigger on a body, so only the shared body keeps them
  // silent.
  auto& b = object("Part", {0, 0, 0.2f}, &root.transform()).addComponent<eng::BoxCollider>();
  auto& log = root.addComponent<ContactLog>();
  (void)b;
  steps(2);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(Triggers, DisablingTheColliderSendsExitAtTheNextStep) {
  auto& zone = sphere("Zone", {0, 0, 0}, 1, true);
  auto& other = sphere("Other", {0, 0, 0}, 0.5f);
  body(other, true);
  auto& zoneLog = listen(zone);
  auto& otherLog = listen(other);
  steps();
  // Only the collider is switched off; its object and the listener on it stay active.
  other.setEnabled(false);
  EXPECT_EQ(zoneLog.count("exit:Other"), 0) << "not at once";
  steps();
  EXPECT_EQ(zoneLog.count("exit:Other"), 1);
  EXPECT_EQ(otherLog.count("exit:Zone"), 1) << "its own object is still active, so it hears the exit too";
  steps();
  EXPECT_EQ(zoneLog.count("exit:Other"), 1);
}

TEST_F(Triggers, DeactivatingTheObjectSendsExitOnlyToTheActiveSide) {
  auto& zone = sphere("Zone", {0, 0, 0}, 1, true);
  auto& other = sphere("Other", {0, 0, 0}, 0.5f);
  body(other, true);
  auto& zoneLog = listen(zone);
  auto& otherLog = listen(other);
  steps();
  // Here the whole object goes inactive, so its own listener no longer hears the exit, unlike when
  // only the collider is disabled.
  other.object().setActive(false);
  steps();
  EXPECT_EQ(zoneLog.count("exit:Other"), 1);
  EXPECT_EQ(otherLog.count("exit:Zone"), 0);
}

// A projectile goes back to its pool when it enters something: switching off a body from a contact
// message is no misuse of the stepping world (the simulation has finished by then), and a body
// switched on again from a message joins at the next step.
struct Pooled : eng::Behaviour {
  // May stay null; then the behaviour only switches off its own object.
  eng::SceneObject* revive = nullptr;
  void onTriggerEnter(eng::Collider&) override {
    object().setActive(false);
    if (revive) revive->setActive(true);
  }
};

TEST_F(Triggers, ABodySwitchedOffOrOnByAContactMessageIsNoMisuse) {
  sphere("Zone", {0, 0, 0}, 1, true);
  auto& rocket = sphere("Rocket", {0, 0, 0.5f}, 0.25f);
  body(rocket, true);
  auto& spare = sphere("Spare", {0, 0, -0.5f}, 0.25f);
  body(spare, true);
  // Switched off before the first step, so the spare cannot meet the zone until the rocket's
  // message revives it.
  spare.object().setActive(false);
  rocket.object().addComponent<Pooled>().revive = &spare.object();
  auto& spareLog = listen(spare);
  eng::check::forgetReported();
  // Made before the steps so that log lines written during them are counted.
  eng::log::Capture log;
  // In the first step the rocket enters the zone, goes inactive and revives the spare; in the
  // second the spare enters.
  steps(2);
  EXPECT_FALSE(rocket.object().activeSelf());
  EXPECT_EQ(spareLog.count("enter:Zone"), 1) << "the revived body meets the zone at the next step";
  EXPECT_EQ(log.count("Engine misuse"), 0);
}

TEST_F(Triggers, DestroyingTheColliderSendsExitToTheOtherSideAtTheEndOfTheFrame) {
  auto& zone = sphere("Zone", {0, 0, 0}, 1, true);
  auto& other = sphere("Other", {0, 0, 0}, 0.5f);
  body(other, true);
  auto& zoneLog = listen(zone);
  steps();
  // Destruction is deferred, so the object lasts until the frame ends. The reference to its
  // collider must not be used after the tick below.
  scene().destroy(other.object());
  // The destruction at the end of this frame ends the pair at once.
  world.engine().tick(0.0);
  EXPECT_EQ(zoneLog.count("exit:Other"), 1);
  steps();
  // The pair has already ended, so the next step must not report the exit a second time.
  EXPECT_EQ(zoneLog.count("exit:Other"), 1);
}

TEST_F(Triggers, LayerMatrixDecidesWhetherTriggersMeet) {
  // Both spheres lie within the sensor's radius of 5, and the sensor has a body. The matrix entry
  // is all that keeps the marker out of the log.
  eng::project().setCollide(12, 11, false);
  auto& sensor = sphere("Sensor", {0, 0, 0}, 5, true);
  body(sensor, true);
  sensor.object().setLayer(12);
  auto& marker = sphere("Destination", {0, 0, 1}, 0.5f, true);
  marker.object().setLayer(11);
  auto& player = sphere("Player", {0, 0, -1}, 0.5f);
  auto& log = listen(sensor);
  (void)player;
  steps();
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter:Player"}));
}

// A moving sensor meets, on its way, only what its layer may touch; a layer change at run time
// lets it meet what it could not before (the broadphase keeps layers apart until they may meet).
TEST_F(Triggers, AMovingSensorMeetsOnlyTheLayersItMayTouchAlongItsWay) {
  eng::project().setCollide(12, 6, false);
  eng::project().setCollide(12, 3, true);
  auto& sensor = sphere("Sensor", {-20, 0, 0}, 2, true);
  body(sensor, true);
  sensor.object().setLayer(12);
  std::vector<eng::Collider*> bones;
  for (int i = 0; i < 5; ++i) {
    // The bones stand at x -10, -5, 0, 5 and 10. The sensor passes 1 away from each while the
    // radii add up to 2.2, so without the layer rule it would enter all five.
    auto& bone = sphere("Bone", {-10.0f + 5 * i, 0, 1}, 0.2f);
    body(bone, true);
    bone.object().setLayer(6);
    bones.push_back(&bone);
  }
  sphere("Wall", {0, 0, -1}, 0.5f).object().setLayer(3);
  auto& log = listen(sensor);
  steps();
  // The wall is touched while the centres are at most 2.5 apart, from x -2 to x 2 in these moves.
  // A stride of 0.5 cannot jump over that span, so exactly one enter and one exit are due.
  for (float x = -20; x <= 20; x += 0.5f) {
    sensor.transform().setPosition({x, 0, 0});
    steps();
  }
  EXPECT_EQ(log.count("enter:Wall"), 1);
  EXPECT_EQ(log.count("exit:Wall"), 1);
  EXPECT_EQ(log.count("enter:Bone"), 0);

  // The third bone stands at x 0, where the sensor goes next. The other four keep layer 6 and are
  // out of reach there, so one enter is expected.
  bones[2]->object().setLayer(3);
  sensor.transform().setPosition({0, 0, 0});
  steps(2);
  EXPECT_EQ(log.count("enter:Bone"), 1);
}

TEST_F(Triggers, ACapsuleMovedIntoATriggerEntersAtTheNextStep) {
  // The pickup has no body. The character capsule is enough to make the pair report.
  auto& pickup = box("Pickup", {0, 1, 5}, {1, 2, 1}, true);
  auto& log = listen(pickup);
  floor();
  auto& cc = object("Player", {0, 0.1f, 0}).addComponent<eng::CharacterController>();
  cc.setCenter({0, 1, 0});
  steps();
  EXPECT_TRUE(log.events.empty());
  // Moves the player to the pickup's z between two steps; the enter is expected once the next step
  // has run.
  cc.move({0, 0, 5});
  steps();
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter:Player"}));
}

}  // namespace
}  // namespace physics_test
