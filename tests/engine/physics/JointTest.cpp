// Joints: the locked joint that holds a sticky item, joints to the world, ragdoll cone limits.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Math.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/detail/PhysicsWorldInternals.h"

namespace physics_test {
namespace {

using eng::Vec3;

class Joints : public PhysicsTest {
 protected:
  eng::ConfigurableJoint& stick(eng::RigidBody& holder, eng::RigidBody& item) {
    auto& j = holder.object().addComponent<eng::ConfigurableJoint>();
    j.lockAll();
    j.projectionMode = eng::JointProjection::PositionAndRotation;
    j.projectionDistance = 0;
    j.projectionAngle = 0;
    j.connectedBody = &item;
    return j;
  }
};

TEST_F(Joints, LockedJointCarriesAStickyItemWithAMovingKinematicBody) {
  auto& zombie = body(box("Zombie", {0, 1, 0}, {0.6f, 2, 0.6f}), true);
  auto& item = body(sphere("Grenade", {0, 1.5f, -0.4f}, 0.1f));
  item.object().setLayer(9);
  eng::project().setCollide(9, 0, false);  // the item does not fight the body it sticks to
  steps();
  stick(zombie, item);
  const Vec3 atStick = zombie.object().transform().inverseTransformPoint(item.position());
  for (int i = 0; i < 50; ++i) {
    zombie.object().transform().setPosition({0.04f * i, 1, 0});
    zombie.object().transform().setRotation(eng::mathx::euler(0, 2.0f * i, 0));
    steps();
  }
  const Vec3 local = zombie.object().transform().inverseTransformPoint(item.position());
  EXPECT_NEAR(glm::length(local - atStick), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(atStick - Vec3(0, 0.5f, -0.4f)), 0.0f, 0.01f);
}

TEST_F(Joints, DestroyingTheJointReleasesTheItem) {
  auto& wall = body(box("Wall", {0, 2, 0}, {4, 4, 0.2f}), true);
  auto& item = body(sphere("Charge", {0, 2, -0.2f}, 0.1f));
  steps();
  auto& j = stick(wall, item);
  const float stuckAt = item.position().y;
  steps(20);
  EXPECT_NEAR(item.position().y, stuckAt, 1e-3f);
  scene().destroy(j);
  steps(20);
  EXPECT_LT(item.position().y, 1.5f);
}

TEST_F(Joints, AJointWithoutAConnectedBodyHoldsOnToTheWorld) {
  auto& lamp = body(box("Lamp", {0, 3, 0}, {0.3f, 0.3f, 0.3f}));
  steps();
  auto& j = lamp.object().addComponent<eng::ConfigurableJoint>();
  j.lockAll();
  steps(50);
  EXPECT_NEAR(lamp.position().y, 3.0f, 0.01f);
}

TEST_F(Joints, AJointNeedsABodyOnItsOwnObject) {
  auto& post = box("Post", {0, 1, 0}, {0.2f, 2, 0.2f});
  post.object().addComponent<eng::ConfigurableJoint>();
  steps(3);
  EXPECT_EQ(world.log().count("needs a RigidBody"), 1);
}

TEST_F(Joints, ConeLimitKeepsARagdollBoneWithinItsSwing) {
  auto& upper = body(box("UpperArm", {0, 2, 0}, {0.2f, 0.2f, 0.2f}), true);
  eng::SceneObject& lowerObj = object("LowerArm", {0, -0.5f, 0}, &upper.object().transform());
  lowerObj.addComponent<eng::BoxCollider>().setSize({0.1f, 0.8f, 0.1f});
  auto& lower = lowerObj.addComponent<eng::RigidBody>();
  lower.setMass(2);
  auto& joint = lowerObj.addComponent<eng::ConeTwistJoint>();
  joint.connectedBody = &upper;
  joint.anchor = {0, 0.4f, 0};  // the elbow, at the top of the lower arm
  joint.axis = {0, -1, 0};
  joint.swingLimit1 = joint.swingLimit2 = 20;
  joint.twistLimit = 10;
  steps();
  lower.addForce({4, 0, 0}, eng::ForceMode::VelocityChange);
  float widest = 0, last = 0;
  for (int i = 0; i < 60; ++i) {
    steps();
    last = eng::mathx::angle(lower.rotation() * Vec3(0, -1, 0), Vec3(0, -1, 0));
    widest = std::max(widest, last);
  }
  // Without the limit this push swings it past 100 degrees. The limit acts once it is
  // reached, so a fast swing overshoots by up to one step's turn before it is pulled back.
  EXPECT_GT(widest, 15.0f) << "the push swings it";
  EXPECT_LT(widest, 32.0f);
  EXPECT_LT(last, 21.0f) << "and it settles within the cone";
  const Vec3 elbow = lowerObj.transform().transformPoint(joint.anchor);
  EXPECT_NEAR(glm::length(elbow - Vec3(0, 1.9f, 0)), 0.0f, 0.03f) << "the elbow stays at the upper arm";
}

// A bone let go in a pose far from the one it was authored in (an arm held up when the body
// dies): a joint that keeps its rest pose pulls it back into the cone around that pose; one that
// takes the pose of the moment holds it up there.
TEST_F(Joints, ABoneLetGoAwayFromItsRestPoseFallsBackTowardsIt) {
  for (const bool rest : {true, false}) {
    auto& upper = body(box(rest ? "UpperArm" : "Other UpperArm", {rest ? 0.0f : 5.0f, 2, 0}, {0.2f, 0.2f, 0.2f}), true);
    eng::SceneObject& lowerObj = object("LowerArm", {0, -0.5f, 0}, &upper.object().transform());
    lowerObj.addComponent<eng::BoxCollider>().setSize({0.1f, 0.8f, 0.1f});
    auto& lower = lowerObj.addComponent<eng::RigidBody>();
    lower.setMass(2);
    lower.setKinematic(true);
    auto& joint = lowerObj.addComponent<eng::ConeTwistJoint>();
    joint.connectedBody = &upper;
    joint.anchor = {0, 0.4f, 0};
    joint.axis = {0, -1, 0};
    joint.swingLimit1 = joint.swingLimit2 = 20;
    joint.twistLimit = 10;
    joint.limitsFromRestPose = rest;
    if (rest) {
      ASSERT_TRUE(joint.keepRestPose());
    }
    // Raised to the side about the elbow (the top of the lower arm), as an animation would.
    lowerObj.transform().setLocalRotation(eng::mathx::euler(0, 0, 90));
    lowerObj.transform().setLocalPosition({0.4f, -0.1f, 0});
    steps(2);
    lower.setKinematic(false);
    steps(150);
    const float fromHanging = eng::mathx::angle(lower.rotation() * Vec3(0, -1, 0), Vec3(0, -1, 0));
    if (rest)
      EXPECT_LT(fromHanging, 24.0f) << "back within the cone around hanging";
    else
      EXPECT_GT(fromHanging, 50.0f) << "held within the cone around the raised pose";
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The death of a ragdolled character: bones that were kinematic with their colliders off become
// dynamic, get the blast, and fall together, held by their joints.
TEST_F(Joints, RagdollBonesFallTogetherAfterTheBlast) {
  floor();
  eng::SceneObject& root = object("Zombie", {0, 0, 0});
  root.addComponent<eng::RigidBody>().setKinematic(true);
  root.addComponent<eng::CapsuleCollider>().setCenter({0, 1, 0});
  struct Bone {
    const char* name;
    Vec3 local;
    Vec3 size;
  };
  const Bone bones[] = {{"Hips", {0, 1.0f, 0}, {0.35f, 0.25f, 0.2f}},
                        {"Chest", {0, 0.45f, 0}, {0.4f, 0.45f, 0.22f}},
                        {"Head", {0, 0.45f, 0}, {0.22f, 0.25f, 0.22f}}};
  eng::Transform* parent = &root.transform();
  std::vector<eng::RigidBody*> bodies;
  for (const Bone& b : bones) {
    eng::SceneObject& o = object(b.name, b.local, parent);
    auto& col = o.addComponent<eng::BoxCollider>();
    col.setSize(b.size);
    auto& rb = o.addComponent<eng::RigidBody>();
    rb.setKinematic(true);
    col.setEnabled(false);
    if (!bodies.empty()) {
      auto& j = o.addComponent<eng::ConeTwistJoint>();
      j.connectedBody = bodies.back();
      j.anchor = {0, -b.local.y / 2, 0};
    }
    bodies.push_back(&rb);
    parent = &o.transform();
  }
  steps(5);
  for (auto* rb : bodies) EXPECT_EQ(rb->velocity(), Vec3(0)) << "kinematic while alive";

  scene().destroy(*root.getComponent<eng::RigidBody>());
  root.getComponent<eng::CapsuleCollider>()->setEnabled(false);
  for (auto* rb : bodies) {
    rb->setKinematic(false);
    rb->object().getComponent<eng::BoxCollider>()->setEnabled(true);
    rb->addExplosionForce(500, {0, 1.2f, -1}, 10, 0, eng::ForceMode::Force);
  }
  steps(100);
  for (auto* rb : bodies) {
    EXPECT_GT(rb->position().z, 0.05f) << rb->object().name << " pushed away from the blast";
    EXPECT_LT(rb->position().y, 0.6f) << rb->object().name << " lies on the floor";
    EXPECT_GT(rb->position().y, 0.0f) << rb->object().name << " does not sink through it";
  }
  for (std::size_t i = 1; i < bodies.size(); ++i)
    EXPECT_LT(glm::length(bodies[i]->position() - bodies[i - 1]->position()), 0.6f) << "still joined";
}

// A kinematic body without a solid collider (a living ragdoll's bone) is not handed its moves
// each step. Whatever comes to depend on it must still see it where its transform is.
TEST_F(Joints, AKinematicBodyWithoutAColliderIsWhereItsTransformIsOnceSomethingNeedsIt) {
  floor();
  auto& boneCol = box("Bone", {0, 2, 0}, {0.3f, 0.3f, 0.3f});
  auto& bone = body(boneCol, true);
  boneCol.setEnabled(false);
  steps(3);
  for (int i = 1; i <= 20; ++i) {
    bone.object().transform().setPosition({0.1f * i, 2, 0});
    steps();
  }
  EXPECT_NEAR(glm::length(bone.worldCenterOfMass() - Vec3(2, 2, 0)), 0.0f, 1e-5f) << "centre of mass while left out";

  // A dynamic item jointed to it now: it is held at the bone's present place and follows it.
  auto& item = body(sphere("Item", {2, 2.5f, 0}, 0.1f));
  item.object().setLayer(9);
  eng::project().setCollide(9, 0, false);
  stick(bone, item);
  for (int i = 1; i <= 20; ++i) {
    bone.object().transform().setPosition({2 - 0.1f * i, 2, 0});
    steps();
  }
  // Within the one step by which a jointed body trails its kinematic anchor.
  EXPECT_NEAR(item.position().x, 0.0f, 0.15f) << "carried by the moving bone";
  EXPECT_NEAR(item.position().y, 2.5f, 0.02f);

  // Another bone, left out while it moves, turned into a falling ragdoll part: it starts from
  // where its transform is.
  auto& otherCol = box("Other bone", {0, 2, 3}, {0.3f, 0.3f, 0.3f});
  auto& other = body(otherCol, true);
  otherCol.setEnabled(false);
  for (int i = 1; i <= 10; ++i) {
    other.object().transform().setPosition({-0.3f * i, 2, 3});
    steps();
  }
  other.setKinematic(false);
  otherCol.setEnabled(true);
  steps();
  eng::RayHit hit;
  ASSERT_TRUE(eng::physics::raycast({-3, 5, 3}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &other.object());
  EXPECT_NEAR(hit.point.x, -3, 0.2f);
}

// A living ragdoll's bones (kinematic, colliders off, jointed to each other) wait outside the
// simulation while their animation moves them. A body that hangs from one of them by a joint
// brings that bone in once it falls, and is carried by it from then on; the other bones stay out.
TEST_F(Joints, ALivingRagdollStaysOutOfTheSimulationUntilABodyHangsFromIt) {
  using eng::detail::PhysicsWorldInternals;
  floor();
  auto& chestCol = box("Chest", {0, 2, 0}, {0.4f, 0.4f, 0.2f});
  auto& chest = body(chestCol, true);
  chestCol.setEnabled(false);
  auto& headCol = box("Head", {0, 2.4f, 0}, {0.2f, 0.2f, 0.2f});
  auto& head = body(headCol, true);
  headCol.setEnabled(false);
  head.object().addComponent<eng::ConeTwistJoint>().connectedBody = &chest;
  auto& arm = body(box("Arm", {0.4f, 2, 0}, {0.3f, 0.1f, 0.1f}), true);
  stick(arm, chest);
  steps(3);
  EXPECT_EQ(PhysicsWorldInternals::simulatedBodies(physics), 1) << "only the arm, which has a collider";

  arm.setKinematic(false);
  for (int i = 1; i <= 30; ++i) {
    chest.object().transform().setPosition({0.05f * i, 2, 0});
    head.object().transform().setPosition({0.05f * i, 2.4f, 0});
    steps();
  }
  EXPECT_EQ(PhysicsWorldInternals::simulatedBodies(physics), 2) << "the chest holds the arm; the head stays out";
  // Within the one step (0.05 m) by which a jointed body trails its kinematic anchor.
  EXPECT_NEAR(arm.position().x, 1.5f + 0.4f, 0.06f) << "carried by the moving chest";
  EXPECT_NEAR(arm.position().y, 2.0f, 0.02f) << "held up, not fallen";
}

}  // namespace
}  // namespace physics_test
