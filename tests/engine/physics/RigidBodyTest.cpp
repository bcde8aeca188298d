// Rigid bodies: gravity and write-back, force modes, explosions, kinematic bodies, collisions,
// the layer matrix, and rejection of values that are not finite.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/detail/PhysicsWorldInternals.h"
#include "tests/support/ExpectCaught.h"

namespace physics_test {
namespace {

using eng::ForceMode;
using eng::Vec3;

class Bodies : public PhysicsTest {
 protected:
  /// A 1 m box in free space (no gravity) with the given mass.
  eng::RigidBody& freeBox(const std::string& name, Vec3 pos, float mass) {
    auto& rb = body(box(name, pos, {1, 1, 1}), false, false);
    rb.setMass(mass);
    return rb;
  }
};

TEST_F(Bodies, GravityPullsADynamicBodyAndItsTransformFollows) {
  auto& rb = body(sphere("Ball", {0, 10, 0}, 0.5f));
  steps(50);
  // One second of free fall: v = g t; the position follows within the integrator's error.
  EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
  EXPECT_NEAR(rb.object().transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_EQ(eng::physics::gravity(), Vec3(0, -9.81f, 0));
}

TEST_F(Bodies, ABodyComesToRestOnTheFloor) {
  floor();
  auto& rb = body(box("Crate", {0, 2, 0}, {1, 1, 1}));
  steps(150);
  EXPECT_NEAR(rb.position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

// A body put to sleep mid-fall stays where it is, in the air too, until a push wakes it; a
// kinematic one has no sleep to take.
TEST_F(Bodies, ABodyPutToSleepStaysUntilAPushWakesIt) {
  auto& rb = body(sphere("Ball", {0, 10, 0}, 0.5f));
  steps(10);
  rb.sleep();
  EXPECT_TRUE(rb.isSleeping());
  const float y = rb.position().y;
  steps(50);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_FLOAT_EQ(rb.position().y, y);
  EXPECT_EQ(rb.velocity(), Vec3(0));
  rb.addForce({0, 5, 0}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_FALSE(rb.isSleeping());
  EXPECT_GT(rb.position().y, y);

  auto& still = body(box("Lift", {3, 0, 0}, {1, 1, 1}), true);
  still.sleep();
  EXPECT_FALSE(still.isSleeping());
}

struct ModeCase {
  const char* name;
  ForceMode mode;
  float mass;
  float expectedSpeed;  // after one 0.02 s step of a push of 10 along x
};

class ForceModes : public Bodies, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, PushOfTenGivesTheSpeedOfItsMode) {
  const ModeCase& c = GetParam();
  auto& rb = freeBox("Box", {0, 0, 0}, c.mass);
  steps();
  rb.addForce({10, 0, 0}, c.mode);
  steps();
  EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ModeCase{"force_mass2", ForceMode::Force, 2, 10.0f / 2 * 0.02f},
                                           ModeCase{"acceleration_mass2", ForceMode::Acceleration, 2, 10 * 0.02f},
                                           ModeCase{"impulse_mass2", ForceMode::Impulse, 2, 10.0f / 2},
                                           ModeCase{"velocity_change_mass2", ForceMode::VelocityChange, 2, 10},
                                           ModeCase{"velocity_change_mass50", ForceMode::VelocityChange, 50, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ImpulseChangesTheVelocityAtOnce) {
  auto& rb = freeBox("Box", {0, 0, 0}, 4);
  steps();
  rb.addForce({0, 0, 8}, ForceMode::Impulse);
  EXPECT_NEAR(rb.velocity().z, 2.0f, 1e-4f);
}

TEST_F(Bodies, ForceAddedTwiceBeforeAStepAddsUp) {
  auto& rb = freeBox("Box", {0, 0, 0}, 1);
  steps();
  rb.addForce({5, 0, 0});
  rb.addForce({5, 0, 0});
  steps();
  EXPECT_NEAR(rb.velocity().x, 0.2f, 1e-4f);
  steps();
  EXPECT_NEAR(rb.velocity().x, 0.2f, 1e-4f) << "a force acts for one step only";
}

TEST_F(Bodies, TorqueImpulseSpinsTheBody) {
  auto& rb = freeBox("Box", {0, 0, 0}, 1);
  steps();
  rb.addTorque({0, 1, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.angularVelocity().y, 1.0f, 1e-4f);
  rb.setFreezeRotation(true);
  steps();
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-4f);
}

TEST_F(Bodies, ExplosionPushesAwayFromTheCentreAndFadesWithDistance) {
  auto& nearBox = freeBox("Near", {2, 0, 0}, 1);
  auto& farBox = freeBox("Far", {0, 0, -6}, 1);
  auto& outside = freeBox("Outside", {0, 12, 0}, 1);
  steps();
  for (auto* rb : {&nearBox, &farBox, &outside})
    rb->addExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  // Distances to the nearest faces are 1.5 and 5.5: strengths 100 * (1 - d / 10).
  EXPECT_NEAR(nearBox.velocity().x, 85.0f, 0.01f);
  EXPECT_NEAR(nearBox.velocity().y, 0.0f, 0.01f);
  EXPECT_NEAR(farBox.velocity().z, -45.0f, 0.01f);
  EXPECT_EQ(outside.velocity(), Vec3(0)) << "beyond the radius";
}

TEST_F(Bodies, ExplosionUpwardsModifierLiftsTheDirection) {
  auto& rb = freeBox("Box", {3, 0, 0}, 1);
  steps();
  rb.addExplosionForce(10, {0, 0, 0}, 0, 2, ForceMode::VelocityChange);
  EXPECT_GT(rb.velocity().x, 0);
  EXPECT_GT(rb.velocity().y, 0);
  EXPECT_NEAR(glm::length(rb.velocity()), 10.0f, 0.05f) << "radius 0: full strength at any distance";
}

TEST_F(Bodies, KinematicBodyIgnoresGravityAndForcesButFollowsItsTransform) {
  auto& rb = body(box("Door", {0, 1, 0}, {1, 2, 0.2f}), true);
  steps(10);
  EXPECT_EQ(rb.position(), Vec3(0, 1, 0));
  rb.addForce({100, 0, 0}, ForceMode::Impulse);
  steps();
  EXPECT_EQ(rb.position(), Vec3(0, 1, 0));
  rb.object().transform().setPosition({0, 1, 0.2f});
  steps();
  EXPECT_NEAR(rb.velocity().z, 10.0f, 1e-3f) << "its motion over the step";
}

TEST_F(Bodies, KinematicBodyPushesADynamicOne) {
  auto& pusher = body(box("Pusher", {0, 0, 0}, {1, 1, 1}), true);
  auto& ball = body(sphere("Ball", {1.2f, 0, 0}, 0.5f), false, false);
  steps();
  for (int i = 0; i < 20; ++i) {
    pusher.object().transform().setPosition({0.05f * (i + 1), 0, 0});
    steps();
  }
  EXPECT_GT(ball.position().x, 1.5f);
}

TEST_F(Bodies, SwitchingToDynamicLetsTheBodyFall) {
  auto& rb = body(box("Bone", {0, 5, 0}, {0.2f, 0.5f, 0.2f}), true);
  steps(5);
  EXPECT_EQ(rb.position().y, 5.0f);
  rb.setKinematic(false);
  steps(10);
  EXPECT_LT(rb.position().y, 5.0f);
}

// A ragdoll bone lives as a kinematic body with its collider off, which nothing can meet; let go,
// it takes its collider and turns dynamic in one rebuild. However it is rebuilt (at the step's
// sync, or at once by a push), it lands on the floor and stays on it, meets its neighbour bone
// and is found by a ray.
TEST_F(Bodies, ABoneLetGoWithItsColliderLandsMeetsAndIsFound) {
  struct Bone {
    bool pushed;
    eng::BoxCollider* box = nullptr;
    eng::RigidBody* body = nullptr;
    ContactLog* log = nullptr;
  };
  std::vector<Bone> bones{{false}, {true}};
  floor();
  std::vector<eng::Collider*> colliders;
  std::vector<eng::RigidBody*> bodies;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const float x = 10.0f * static_cast<float>(i);
    Bone& b = bones[i];
    b.box = &box("Bone" + std::to_string(i), {x, 3, 0}, {0.4f, 0.4f, 0.4f});
    auto& neighbour = box("Neighbour" + std::to_string(i), {x + 0.6f, 3, 0}, {0.4f, 0.4f, 0.4f});
    b.body = &body(*b.box, true);
    b.log = &listen(*b.box);
    bodies.insert(bodies.end(), {b.body, &body(neighbour, true)});
    colliders.insert(colliders.end(), {b.box, &neighbour});
  }
  for (eng::Collider* c : colliders) c->setEnabled(false);
  steps(5);
  for (eng::Collider* c : colliders) c->setEnabled(true);
  for (eng::RigidBody* rb : bodies) rb->setKinematic(false);
  // The push (towards the neighbour) rebuilds its body before the step does.
  for (Bone& b : bones)
    if (b.pushed) b.body->addForce({6, 0, 0}, ForceMode::VelocityChange);
  steps(100);
  for (Bone& b : bones) {
    SCOPED_TRACE(b.pushed ? "pushed at once" : "rebuilt at the step");
    EXPECT_NEAR(b.body->position().y, 0.2f, 0.05f) << "resting on the floor, not through it";
    EXPECT_EQ(b.log->count("hit:Floor"), 1);
    if (b.pushed) {
      EXPECT_GE(b.log->count("hit:Neighbour1"), 1);
    }
    eng::RayHit hit;
    ASSERT_TRUE(eng::physics::raycast(b.body->position() + Vec3(0, 2, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, b.box);
  }
}

TEST_F(Bodies, CollisionEnterReportsTheOtherSideOnce) {
  auto& ground = floor();
  auto& ball = sphere("Ball", {0, 1, 0}, 0.5f);
  auto& rb = body(ball);
  auto& log = listen(ball);
  auto& groundLog = listen(ground);
  steps(60);
  ASSERT_EQ(log.count("hit:Floor"), 1);
  EXPECT_EQ(groundLog.count("hit:Ball"), 1);
  const eng::Collision& c = log.collisions.front();
  EXPECT_EQ(c.collider, &ground);
  EXPECT_EQ(c.body, nullptr);
  EXPECT_EQ(c.thisCollider, &ball);
  EXPECT_GT(c.normal.y, 0.9f) << "pointing from the floor towards the ball";
  EXPECT_LT(c.relativeVelocity.y, -1.0f) << "the ball was falling onto the floor";
  EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
  EXPECT_EQ(groundLog.collisions.front().body, &rb);
}

TEST_F(Bodies, LayerMatrixLetsABodyFallThroughAFloorOfAnotherLayer) {
  eng::project().setCollide(9, 0, false);
  floor();
  auto& ball = sphere("Shell", {0, 1, 0}, 0.2f);
  ball.object().setLayer(9);
  auto& rb = body(ball);
  auto& log = listen(ball);
  steps(50);
  EXPECT_LT(rb.position().y, -1.0f);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(Bodies, CompoundBodyMovesItsChildColliders) {
  eng::SceneObject& root = object("Prop", {0, 5, 0});
  auto& rb = root.addComponent<eng::RigidBody>();
  root.addComponent<eng::BoxCollider>();
  auto& leg = object("Leg", {0, -1, 0}, &root.transform()).addComponent<eng::BoxCollider>();
  EXPECT_EQ(leg.attachedBody(), &rb);
  steps(20);
  EXPECT_LT(root.transform().position().y, 5.0f);
  eng::RayHit hit;
  ASSERT_TRUE(eng::physics::raycast(leg.transform().position() + Vec3(0, 0, -3), {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &leg);
  EXPECT_EQ(hit.body, &rb);
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersStatic) {
  auto& col = box("Crate", {0, 5, 0}, {1, 1, 1});
  auto& rb = body(col);
  steps(5);
  scene().destroy(rb);
  steps();  // the body is removed at the end of this frame
  const float y = col.transform().position().y;
  steps(20);
  EXPECT_EQ(col.transform().position().y, y);
  EXPECT_EQ(col.attachedBody(), nullptr);
  EXPECT_EQ(eng::physics::overlapSphere({0, y, 0}, 0.1f).size(), 1u);
}

// The world keeps its moving bodies in one list; a body that leaves hands its place to the last
// one. Whatever the order of leaving and joining, every body still in the world keeps falling and
// every one out of it stays put.
TEST_F(Bodies, BodiesLeavingAndJoiningInAnyOrderLeaveTheRestSimulated) {
  std::vector<eng::RigidBody*> balls;
  for (int i = 0; i < 6; ++i) balls.push_back(&body(sphere("Ball" + std::to_string(i), {3.0f * i, 50, 0}, 0.5f)));
  auto expectFalling = [&](const char* when) {
    std::vector<float> before;
    for (eng::RigidBody* b : balls) before.push_back(b->object().transform().position().y);
    steps(3);
    for (std::size_t i = 0; i < balls.size(); ++i) {
      const float y = balls[i]->object().transform().position().y;
      if (balls[i]->enabled())
        EXPECT_LT(y, before[i]) << when << ": " << balls[i]->object().name << " no longer falls";
      else
        EXPECT_EQ(y, before[i]) << when << ": " << balls[i]->object().name << " moves while switched off";
    }
  };
  expectFalling("all in");
  balls[0]->setEnabled(false);  // the first: the last one takes its place
  expectFalling("first out");
  balls[5]->setEnabled(false);  // the last of the list as it stands now
  balls[3]->setEnabled(false);
  expectFalling("three out");
  balls[0]->setEnabled(true);  // joins at the end
  balls[5]->setEnabled(true);
  balls[1]->setEnabled(false);
  expectFalling("two back, another out");
  for (eng::RigidBody* b : balls) b->setEnabled(false);
  expectFalling("all out");
  for (eng::RigidBody* b : balls) b->setEnabled(true);
  expectFalling("all back");
}

TEST_F(Bodies, AddingABodyToStaticGeometryTakesItsColliders) {
  auto& wall = box("Wall", {0, 0, 0}, {2, 2, 0.2f});
  steps();
  auto& rb = body(wall, true);
  steps();
  eng::RayHit hit;
  ASSERT_TRUE(eng::physics::raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.body, &rb);
}

TEST_F(Bodies, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  box("Wall", {0, 0, 10}, {4, 4, 0.05f});
  auto& bullet = body(sphere("Bullet", {0, 0, 0}, 0.05f), false, false);
  bullet.setCollisionDetection(eng::CollisionDetection::Continuous);
  steps();
  bullet.setVelocity({0, 0, 400});
  steps(5);
  EXPECT_LT(bullet.position().z, 10.0f);
}

struct BadValue {
  const char* name;
  float value;
};

class NonFinite : public Bodies, public ::testing::WithParamInterface<BadValue> {};

TEST_P(NonFinite, IsRejectedWithAnErrorAndTheBodyStaysPut) {
  const float bad = GetParam().value;
  auto& rb = freeBox("Crate", {1, 2, 3}, 1);
  steps();
  world.log().clear();
  rb.setPosition({bad, 0, 0});
  rb.addForce({0, bad, 0}, ForceMode::Impulse);
  rb.setVelocity({0, 0, bad});
  rb.addExplosionForce(bad, {0, 0, 0}, 5);
  steps();
  EXPECT_EQ(rb.position(), Vec3(1, 2, 3));
  EXPECT_EQ(rb.velocity(), Vec3(0));
  EXPECT_EQ(world.log().count("rejected a non-finite"), 4);
}

INSTANTIATE_TEST_SUITE_P(Values, NonFinite,
                         ::testing::Values(BadValue{"nan", NAN}, BadValue{"infinity", INFINITY},
                                           BadValue{"minus_infinity", -INFINITY}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ANonFiniteTransformDoesNotReachTheSimulation) {
  auto& rb = freeBox("Crate", {1, 2, 3}, 1);
  steps();
  rb.object().transform().setPosition({NAN, 0, 0});
  steps(2);
  EXPECT_EQ(world.log().count("is not finite"), 1);
  rb.object().transform().setPosition({4, 0, 0});
  steps();
  EXPECT_EQ(rb.position(), Vec3(4, 0, 0));
}

// Bodies join and leave the simulation between its steps; one added or removed while the world
// simulates (what a callback from inside the simulation would do) is a misuse the world reports.
TEST_F(Bodies, AddingOrRemovingABodyWhileTheWorldSimulatesIsCaught) {
  using eng::detail::PhysicsWorldInternals;
  auto& held = box("Held", {0, 0, 0}, {1, 1, 1});
  body(held, true);
  steps();
  PhysicsWorldInternals::holdSimulating(physics, true);
  testsupport::expectCaught([&] { body(box("Late", {3, 0, 0}, {1, 1, 1}), true); },
                            "a rigid body added while the physics world steps");
  testsupport::expectCaught([&] { held.object().setActive(!held.object().activeSelf()); },
                            "a rigid body removed while the physics world steps");
  PhysicsWorldInternals::holdSimulating(physics, false);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The same scene stepped the same way ends in exactly the same state.
std::vector<eng::Vec3> runPile() {
  eng::TestWorld w;
  w.engine().addSystem<eng::PhysicsWorld>();
  auto& ground = w.scene().create("Floor").addComponent<eng::BoxCollider>();
  ground.setSize({20, 1, 20});
  ground.transform().setPosition({0, -0.5f, 0});
  std::vector<eng::RigidBody*> crates;
  for (int i = 0; i < 8; ++i) {
    eng::SceneObject& o = w.scene().create("Crate");
    o.transform().setPosition({0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)});
    o.addComponent<eng::BoxCollider>();
    crates.push_back(&o.addComponent<eng::RigidBody>());
  }
  w.step(120, 0.02);
  std::vector<eng::Vec3> out;
  for (auto* rb : crates) out.push_back(rb->position());
  return out;
}

TEST(PhysicsDeterminism, APileOfCratesSettlesTheSameWayEveryRun) {
  const auto first = runPile();
  const auto second = runPile();
  EXPECT_EQ(first, second);
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace physics_test
