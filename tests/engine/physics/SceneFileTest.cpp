// Physics components written in a scene file: their fields load, and cloning keeps them.
#include "PhysicsFixture.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/ConfigurableJoint.h"

namespace physics_test {
namespace {

using eng::Vec3;

// Loads one JSON scene text into the fixture's scene and checks what arrives. The tests share that
// text, so changing an object's name, position or size in it means updating the expectations as
// well. Objects are looked up by name and their components by type, then compared with the JSON
// values or probed through world queries. No test here runs a simulation step between loading or
// cloning and its checks.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Ramp", "position": [0, 0, 10],
      "components": [ { "type": "MeshCollider", "wedgeSize": [4, 1, 6] } ] },
    { "name": "Crate", "position": [0, 3, 0],
      "components": [
        { "type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0] },
        { "type": "RigidBody", "mass": 5, "isKinematic": true, "collisionDetection": "Continuous" },
        { "type": "ConfigurableJoint", "xMotion": "Locked", "projectionMode": "PositionAndRotation" } ] },
    { "name": "Noise", "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0 } ] },
    { "name": "Player", "position": [5, 0, 0],
      "components": [ { "type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0],
                        "stepOffset": 0.25, "slopeLimit": 40 } ] },
    { "name": "Pill", "components": [ { "type": "CapsuleCollider", "direction": "Z", "height": 3 } ] }
  ]
})";

class SceneFiles : public PhysicsTest {};

TEST_F(SceneFiles, FieldsLoadUnderTheirDeclaredNames) {
  const eng::LoadResult r = eng::loadSceneText(scene(), kScene, "physics.json");
  // An ASSERT, because the lines below dereference what find and getComponent return.
  ASSERT_TRUE(r.ok) << r.error;
  auto* ramp = scene().find("Ramp")->getComponent<eng::MeshCollider>();
  // The list holds corners, three per triangle: the wedge's 8 triangles give 24.
  EXPECT_EQ(ramp->triangles().size(), 24u);
  auto* crate = scene().find("Crate");
  EXPECT_EQ(crate->getComponent<eng::BoxCollider>()->size(), Vec3(1, 2, 1));
  auto* rb = crate->getComponent<eng::RigidBody>();
  EXPECT_EQ(rb->mass(), 5.0f);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->collisionDetection(), eng::CollisionDetection::Continuous);
  auto* joint = crate->getComponent<eng::ConfigurableJoint>();
  EXPECT_EQ(joint->xMotion, eng::JointMotion::Locked);
  EXPECT_EQ(joint->projectionMode, eng::JointProjection::PositionAndRotation);
  auto* noise = scene().find("Noise")->getComponent<eng::SphereCollider>();
  EXPECT_TRUE(noise->isTrigger());
  // Radius 0 is a valid setting that makes the sphere an empty shape; loading must keep it.
  EXPECT_TRUE(noise->isEmpty());
  auto* cc = scene().find("Player")->getComponent<eng::CharacterController>();
  EXPECT_EQ(cc->height(), 1.8f);
  EXPECT_EQ(cc->center(), Vec3(0, 0.9f, 0));
  EXPECT_EQ(cc->slopeLimit, 40.0f);
  EXPECT_EQ(scene().find("Pill")->getComponent<eng::CapsuleCollider>()->direction(), eng::CapsuleCollider::Axis::Z);
}

TEST_F(SceneFiles, LoadedGeometryIsInTheWorldAtOnce) {
  ASSERT_TRUE(eng::loadSceneText(scene(), kScene, "physics.json").ok);
  eng::RayHit hit;
  // At height 0.5 the ray passes under the crate, whose box starts at y 3, and goes on to the ramp
  // around z 10.
  ASSERT_TRUE(eng::physics::raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 20, eng::physics::kAllLayers, false));
  EXPECT_EQ(hit.object->name, "Ramp");
  // The box centre is offset by 1, so it spans y 3 to 5 and this ray runs through its middle. With
  // the offset lost, the box would end at y 4.
  ASSERT_TRUE(eng::physics::raycast({0, 4, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Crate");
}

TEST_F(SceneFiles, ACloneCarriesItsPhysicsSettings) {
  ASSERT_TRUE(eng::loadSceneText(scene(), kScene, "physics.json").ok);
  eng::SceneObject& copy = scene().clone(*scene().find("Crate"), {nullptr, Vec3(20, 3, 0)});
  auto* rb = copy.getComponent<eng::RigidBody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass(), 5.0f);
  EXPECT_EQ(copy.getComponent<eng::BoxCollider>()->center(), Vec3(0, 1, 0));
  // The clone's box is centred at y 3 + 1 = 4. A count of one shows that it is registered once, at
  // its own position, while the original stays at x 0.
  EXPECT_EQ(eng::physics::overlapSphere({20, 4, 0}, 0.1f).size(), 1u);
}

}  // namespace
}  // namespace physics_test
