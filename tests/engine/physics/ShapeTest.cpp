// Collider geometry in world space: bounds, closest points, containment and the triangles the
// navigation bake reads; and the registered component types.
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"

namespace physics_test {
namespace {

using eng::Vec3;

// Checks collider geometry against numbers worked out by hand. Each test builds its shape through
// the fixture, changes the transform or the dimensions, and reads the result back with no
// simulation step in between. The parameterised suites run one body over a table of points or
// shapes, so a new case is a new table row. Triangle lists are flat arrays of corners, read three
// at a time, and the order of the corners decides which way a face points.
class Shapes : public PhysicsTest {};

TEST_F(Shapes, BoundsFollowPositionRotationScaleAndCenter) {
  auto& b = box("Crate", {10, 0, 0}, {2, 1, 1});
  b.setCenter({0, 1, 0});
  b.transform().setLocalScale({1, 2, 1});
  b.transform().setRotation(eng::mathx::euler(0, 90, 0));
  // The centre offset is scaled too: y is 0 + 1 * 2 = 2. The scaled half sizes are (1, 1, 0.5),
  // and the quarter turn about y swaps x and z, giving (0.5, 1, 1).
  const eng::Bounds bb = b.bounds();
  EXPECT_NEAR(bb.center.x, 10, 1e-4f);
  EXPECT_NEAR(bb.center.y, 2, 1e-4f);
  EXPECT_NEAR(bb.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(bb.extents.y, 1.0f, 1e-4f);
  EXPECT_NEAR(bb.extents.z, 1.0f, 1e-4f);
}

TEST_F(Shapes, RoundShapesTakeTheLargestScaleAcross) {
  auto& s = sphere("Ball", {0, 0, 0}, 0.5f);
  s.transform().setLocalScale({1, 3, 2});
  // A sphere stays round under uneven scale: the largest factor, 3, applies to the whole radius,
  // so 0.5 * 3 = 1.5.
  EXPECT_NEAR(s.bounds().extents.x, 1.5f, 1e-4f);
  auto& c = object("Pill").addComponent<eng::CapsuleCollider>();
  c.setDirection(eng::CapsuleCollider::Axis::X);
  c.setRadius(0.5f);
  c.setHeight(3);
  // Height counts the caps: 3 from tip to tip gives 1.5 along the chosen axis, and only the radius
  // across it.
  EXPECT_NEAR(c.bounds().extents.x, 1.5f, 1e-4f);
  EXPECT_NEAR(c.bounds().extents.y, 0.5f, 1e-4f);
}

struct PointCase {
  const char* name;
  Vec3 point;
  bool inside;
  // For a point inside the box this is the point itself, not the nearest face.
  Vec3 closest;
};

class BoxPoints : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(BoxPoints, ContainmentAndClosestPoint) {
  auto& b = box("Box", {0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(b.contains(GetParam().point), GetParam().inside);
  const Vec3 c = b.closestPoint(GetParam().point);
  EXPECT_NEAR(glm::length(c - GetParam().closest), 0.0f, 1e-5f);
}

// The box spans -1 to 1 on each axis. A point on a face counts as inside, and an outside point is
// clamped axis by axis: (3, 0.5, 0) becomes (1, 0.5, 0).
INSTANTIATE_TEST_SUITE_P(Points, BoxPoints,
                         ::testing::Values(PointCase{"centre", {0, 0, 0}, true, {0, 0, 0}},
                                           PointCase{"on_face", {1, 0, 0}, true, {1, 0, 0}},
                                           PointCase{"beside", {3, 0.5f, 0}, false, {1, 0.5f, 0}},
                                           PointCase{"off_corner", {2, 2, 2}, false, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shapes, CapsuleContainsItsCoreAndNotBeyondItsCaps) {
  auto& c = object("Pill").addComponent<eng::CapsuleCollider>();
  c.setRadius(0.5f);
  c.setHeight(2);
  EXPECT_TRUE(c.contains({0, 0.99f, 0}));
  EXPECT_TRUE(c.contains({0.49f, 0, 0}));
  // The upper cap is centred at y 0.5, and this point lies about 0.64 from it, more than the
  // radius 0.5. A plain cylinder of the same size would contain it.
  EXPECT_FALSE(c.contains({0.45f, 0.95f, 0}));
  EXPECT_NEAR(c.closestPoint({0, 5, 0}).y, 1.0f, 1e-5f);
}

struct TriangleCase {
  const char* name;
  int kind;  // 0 box, 1 sphere, 2 zero sphere, 3 capsule, 4 wedge
  std::size_t triangles;
};

class Triangles : public PhysicsTest, public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(Triangles, SurfaceForTheNavigationBakeLiesOnTheShape) {
  // Placed away from the origin, so triangles left in local space would fail the bounds check
  // below.
  eng::SceneObject& o = object("Shape", {3, 1, -2});
  eng::Collider* c = nullptr;
  switch (GetParam().kind) {
    case 0:
      c = &o.addComponent<eng::BoxCollider>();
      break;
    case 1:
      c = &o.addComponent<eng::SphereCollider>();
      break;
    case 2:
      c = &o.addComponent<eng::SphereCollider>();
      // An empty shape must add no triangles, so the loop over the corners has nothing to check in
      // this case.
      static_cast<eng::SphereCollider*>(c)->setRadius(0);
      break;
    case 3:
      c = &o.addComponent<eng::CapsuleCollider>();
      break;
    default: {
      auto& m = o.addComponent<eng::MeshCollider>();
      m.setWedge({2, 1, 4});
      c = &m;
    }
  }
  std::vector<Vec3> tris;
  c->appendWorldTriangles(tris);
  EXPECT_EQ(tris.size(), 3 * GetParam().triangles);
  const eng::Bounds bb = c->bounds();
  for (const Vec3& p : tris) {
    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(p - bb.center), bb.extents + Vec3(1e-4f)))) << p.x << " " << p.y;
    // On the boundary: a hair inwards is inside, a hair outwards is not (meshes have no inside).
    if (GetParam().kind != 4) {
      EXPECT_TRUE(c->contains(p - (p - bb.center) * 0.01f));
      EXPECT_FALSE(c->contains(p + (p - bb.center) * 0.01f));
    }
  }
}

// A box has two triangles on each of six faces. The wedge has two triangular sides and three
// rectangles, so 2 + 3 * 2 = 8.
INSTANTIATE_TEST_SUITE_P(Kinds, Triangles,
                         ::testing::Values(TriangleCase{"box", 0, 12}, TriangleCase{"sphere", 1, 144},
                                           TriangleCase{"zero_sphere", 2, 0}, TriangleCase{"capsule", 3, 168},
                                           TriangleCase{"wedge", 4, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shapes, BoxFacesPointOutwards) {
  auto& b = box("Box", {0, 0, 0}, {1, 1, 1});
  std::vector<Vec3> tris;
  b.appendWorldTriangles(tris);
  for (std::size_t i = 0; i < tris.size(); i += 3) {
    const Vec3 n = glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
    const Vec3 mid = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
    // The box is centred on the origin, so the middle of a triangle also gives the outward
    // direction. Reversed winding would turn the dot product negative.
    EXPECT_GT(glm::dot(n, mid), 0);
  }
}

TEST_F(Shapes, WedgeSlopeFacesUpAndRisesAlongZ) {
  const auto tris = eng::MeshCollider::wedgeTriangles({2, 1, 4});
  int upward = 0;
  for (std::size_t i = 0; i < tris.size(); i += 3) {
    const Vec3 n = glm::normalize(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]));
    // Rising 1 over a length of 4, the slope has a normal of about (0, 0.97, -0.24). Upright sides
    // have y 0 and the underside points down, so only the slope passes this test.
    if (n.y > 0.5f) {
      ++upward;
      EXPECT_LT(n.z, 0) << "the slope faces -z, the way up";
    }
  }
  // The slope is one rectangle, hence two triangles. The count also keeps the test from passing
  // when no face points up.
  EXPECT_EQ(upward, 2);
}

TEST_F(Shapes, ComponentTypesAreRegisteredForSceneFiles) {
  for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "CharacterController",
                           "RigidBody", "ConfigurableJoint", "ConeTwistJoint"}) {
    const eng::TypeInfo* info = eng::TypeRegistry::get().find(name);
    ASSERT_NE(info, nullptr) << name;
    // Finding the name is not enough: the entry must also hold a function that creates the
    // component.
    EXPECT_TRUE(static_cast<bool>(info->create)) << name;
  }
}

}  // namespace
}  // namespace physics_test
