// Rays, sphere overlaps and sphere casts: what they report and in which order.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using eng::Vec3;
namespace physics = eng::physics;

// Each test places colliders at hand-picked positions, queries them through the free functions in
// eng::physics and compares the answer with distances worked out from the sizes. Most rays start
// at the origin and run along +z, so a hit distance is simply the z of the shape's near face. Many
// tests query without stepping first, which requires colliders just created, moved or switched off
// to show in the very next query. Where a test does step, it checks what is kept up between steps,
// or shapes that hang under a body.
class Queries : public PhysicsTest {};

TEST_F(Queries, RayReportsTheClosestHitWithPointNormalAndDistance) {
  box("Near", {0, 0, 5}, {1, 1, 1});
  box("Far", {0, 0, 10}, {1, 1, 1});
  eng::RayHit hit;
  // A 1 m box centred at z = 5 has its near face at 5 - 0.5 = 4.5, and the face's normal points
  // back at the ray, hence z = -1. Far starts at 9.5.
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // Near has no RigidBody, so the hit names a collider but no body.
  EXPECT_EQ(hit.body, nullptr);
}

TEST_F(Queries, RayStopsAtItsMaximumDistance) {
  box("Wall", {0, 0, 5}, {1, 1, 1});
  eng::RayHit hit;
  // The face is at 4.5: a reach of 4.0 falls short and 4.6 just gets there.
  EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
  EXPECT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 4.6f));
}

TEST_F(Queries, ARayCastFromInsideAColliderSeesPastIt) {
  auto& own = object("Player").addComponent<eng::CharacterController>();
  sphere("Awareness", {0, 0, 0}, 3, true);
  box("Zombie", {0, 0, 6}, {1, 2, 1});
  (void)own;
  eng::RayHit hit;
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Zombie");
}

TEST_F(Queries, TriggersAreHitOnlyWhenAsked) {
  sphere("Volume", {0, 0, 3}, 1, true);
  box("Wall", {0, 0, 8}, {1, 1, 1});
  eng::RayHit hit;
  // The sphere's front is at z = 2 and the wall's at 7.5, so Volume wins while triggers count. The
  // second call differs only in the last flag.
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, physics::kInfinity, physics::kAllLayers, true));
  EXPECT_EQ(hit.object->name, "Volume");
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, physics::kInfinity, physics::kAllLayers, false));
  EXPECT_EQ(hit.object->name, "Wall");
}

TEST_F(Queries, LayerMaskSelectsWhatTheRayCanHit) {
  box("Glass", {0, 0, 3}, {1, 1, 1}).object().setLayer(physics::kIgnoreRaycastLayer);
  box("Wall", {0, 0, 8}, {1, 1, 1});
  eng::RayHit hit;
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, physics::kInfinity, physics::kDefaultRaycastLayers));
  EXPECT_EQ(hit.object->name, "Wall");
  // A mask holds one bit per layer. This one asks for layer 5 alone, where neither box is.
  EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, physics::kInfinity, eng::LayerMask{1} << 5));
}

// A ray that keeps only its nearest hit stops walking boxes beyond the nearest hit so far: through
// a field of boxes and spheres (some turned, one trigger, one around the ray's origin) every ray
// still finds the nearest of everything the ray meets.
TEST_F(Queries, TheNearestHitIsTheFirstOfAllHitsThroughAField) {
  // Counts up as each name is made, so the radius, width and turn below use the value after the
  // increment: Thing0 is built with n = 1.
  int n = 0;
  for (int x = -4; x <= 4; ++x)
    for (int z = -4; z <= 4; ++z) {
      // Odd rows shift sideways by 0.7, to the left for negative z because % keeps the sign, and
      // heights run from -1 to 1. For x = -4, z = -1 this gives (-12.7, 0.5, -3).
      const Vec3 at{x * 3.0f + (z % 2) * 0.7f, (x * z) % 3 * 0.5f, z * 3.0f};
      const std::string name = "Thing" + std::to_string(n++);
      if ((x + z) % 3 == 0) {
        sphere(name, at, 0.4f + 0.1f * static_cast<float>(n % 4));
      } else {
        auto& b = box(name, at, {1.0f + 0.3f * static_cast<float>(n % 3), 1.5f, 0.8f});
        b.transform().setRotation(eng::Quat(Vec3{0, 0.37f * static_cast<float>(n), 0}));
      }
    }
  sphere("Volume", {1.5f, 0, 1.5f}, 1, true);
  // The grid's own sphere at x = 0, z = 0 has radius 0.5 and also encloses the origin, so rays of
  // the first group start inside two shapes.
  box("Around", {0, 0, 0}, {1, 1, 1});
  int hits = 0;
  for (const Vec3 from : {Vec3{0, 0, 0}, Vec3{-13, 0.5f, -13}, Vec3{14, 1, 2}})
    for (int i = 0; i < 48; ++i) {
      // 47 * 0.131 is about 6.16, just under a full turn, so the 48 rays go all round without
      // repeating a heading.
      const float a = 0.131f * static_cast<float>(i);
      const Vec3 dir{std::cos(a), 0.05f * static_cast<float>(i % 5 - 2), std::sin(a)};
      eng::RayHit nearest;
      const bool hit = physics::raycast(from, dir, nearest, 40.0f, physics::kAllLayers, false);
      const std::vector<eng::RayHit> all = physics::raycastAll({from, dir}, 40.0f, physics::kAllLayers, false);
      // An assert, because front() below must not be reached with an empty list when the two calls
      // disagree.
      ASSERT_EQ(hit, !all.empty()) << "ray " << i;
      if (!hit) continue;
      ++hits;
      EXPECT_EQ(nearest.object, all.front().object) << "ray " << i;
      EXPECT_FLOAT_EQ(nearest.distance, all.front().distance) << "ray " << i;
    }
  // Guards against the loop passing by skipping: of 144 rays, more than 40 must really have hit
  // something.
  EXPECT_GT(hits, 40);
}

// Rays are checked against each object's shape before the full test: turned, scaled and offset
// boxes, spheres and capsules, alone and inside a body, are still hit by every ray through a point
// near their surface inside them, from every side.
TEST_F(Queries, RaysThroughPointsInsideTurnedShapesHitThem) {
  struct Probe {
    eng::Collider* collider;
    std::vector<Vec3> inside;  // in the collider's local space
  };
  std::vector<Probe> probes;
  auto& turnedBox = box("Box", {0, 1, 0}, {2, 0.6f, 1.2f});
  turnedBox.transform().setRotation(eng::Quat(Vec3{0.35f, 0.5f, 0}));
  // The half sizes are 1, 0.3 and 0.6, and the points sit at 90% of them; the last one is close to
  // a corner.
  probes.push_back({&turnedBox, {{0.9f, 0, 0}, {0, -0.27f, 0}, {0, 0, 0.54f}, {-0.9f, 0.27f, -0.54f}}});
  auto& scaled = sphere("Sphere", {10, 1, 0}, 0.5f);
  scaled.transform().setLocalScale(Vec3{1.5f});
  probes.push_back({&scaled, {{0.45f, 0, 0}, {0, -0.45f, 0}, {0, 0.3f, 0.3f}}});
  auto& capsule = object("Capsule", {20, 1, 0}).addComponent<eng::CapsuleCollider>();
  capsule.setRadius(0.3f);
  capsule.setHeight(2);
  capsule.setDirection(eng::CapsuleCollider::Axis::Z);
  capsule.transform().setRotation(eng::Quat(Vec3{0, 0.7f, 0.2f}));
  probes.push_back({&capsule, {{0, 0, 0.95f}, {0, 0, -0.95f}, {0.27f, 0, 0}, {0, -0.27f, 0.5f}}});
  auto& holder = object("Body", {30, 1, 0});
  holder.addComponent<eng::RigidBody>().setKinematic(true);
  // The holder has no collider of its own; Part and Limb below are the shapes its body gets.
  holder.transform().setRotation(eng::Quat(Vec3{0, 0.4f, 0}));
  auto& part = box("Part", {0, 0, 0}, {0.4f, 0.4f, 0.8f});
  part.transform().setParent(&holder.transform(), false);
  part.transform().setLocalPosition({0.8f, 1.0f, 0});
  part.transform().setLocalRotation(eng::Quat(Vec3{0.6f, 0, 0}));
  probes.push_back({&part, {{0.18f, 0, 0}, {0, 0, -0.36f}, {-0.18f, 0.18f, 0.36f}}});
  auto& limb = object("Limb", {-0.6f, -1.0f, 0}, &holder.transform()).addComponent<eng::CapsuleCollider>();
  limb.setRadius(0.2f);
  limb.setHeight(1);
  limb.setDirection(eng::CapsuleCollider::Axis::X);
  probes.push_back({&limb, {{0.45f, 0, 0}, {-0.45f, 0, 0}, {0, 0.18f, 0}}});
  steps();
  for (const Probe& p : probes)
    for (const Vec3 local : p.inside) {
      // Local points carry the object's scale and turn: on the sphere scaled by 1.5, (0.45, 0, 0)
      // lands 0.675 from its centre.
      const Vec3 point = p.collider->transform().transformPoint(local);
      for (const Vec3 d : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        eng::RayHit hit;
        // Starts 4 before the point and ends 4 beyond it. The groups stand 10 apart, so a ray does
        // not start inside the next one.
        ASSERT_TRUE(physics::raycast(point - d * 4.0f, d, hit, 8.0f)) << p.collider->object().name;
        EXPECT_EQ(hit.object, &p.collider->object()) << p.collider->object().name << " from " << -d.x << "," << -d.y << "," << -d.z;
      }
    }
}

TEST_F(Queries, RaycastAllListsEveryColliderNearestFirst) {
  // Created as C, A, B, so a list in creation order would fail. The near faces are at 8.5, 2.5 and
  // 5.5.
  box("C", {0, 0, 9}, {1, 1, 1});
  box("A", {0, 0, 3}, {1, 1, 1});
  sphere("B", {0, 0, 6}, 0.5f, true);
  const auto hits = physics::raycastAll({{0, 0, 0}, {0, 0, 1}});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->name, "A");
  EXPECT_EQ(hits[1].object->name, "B");
  EXPECT_EQ(hits[2].object->name, "C");
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(Queries, RayHitOnACompoundBodyNamesTheChildColliderAndTheBody) {
  eng::SceneObject& root = object("Zombie", {0, 0, 5});
  auto& rb = root.addComponent<eng::RigidBody>();
  rb.setKinematic(true);
  root.addComponent<eng::CapsuleCollider>();
  auto& head = object("Head", {0, 1.5f, 0}, &root.transform()).addComponent<eng::SphereCollider>();
  head.setRadius(0.25f);
  eng::RayHit hit;
  // The head is a child at local y = 1.5, so it stands at (0, 1.5, 5). The ray at that height must
  // name the child's collider, yet the body of its parent.
  ASSERT_TRUE(physics::raycast({0, 1.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &head);
  EXPECT_EQ(hit.body, &rb);
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Zombie");
}

TEST_F(Queries, OverlapListsCollidersInCreationOrderWhateverTheirDistance) {
  // First is the farthest of the three found, so sorting by distance would put it last.
  sphere("First", {4, 0, 0}, 0.5f);
  box("Second", {1, 0, 0}, {1, 1, 1});
  sphere("Third", {-2, 0, 0}, 0.5f, true);
  sphere("Outside", {20, 0, 0}, 0.5f);
  const auto found = physics::overlapSphere({0, 0, 0}, 5);
  std::vector<std::string> names;
  for (auto* c : found) names.push_back(c->object().name);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(Queries, OverlapHonoursMaskAndTriggerFlagAndCountsTouching) {
  sphere("Trigger", {2, 0, 0}, 0.5f, true);
  // The surface lies at exactly 5.5 - 0.5 = 5, on the edge of the query sphere; these values are
  // exact in floating point, so no rounding decides the case.
  sphere("Touching", {-5.5f, 0, 0}, 0.5f);
  box("OtherLayer", {0, 0, 2}, {1, 1, 1}).object().setLayer(3);
  auto names = [](const std::vector<eng::Collider*>& v) {
    std::vector<std::string> out;
    for (auto* c : v) out.push_back(c->object().name);
    return out;
  };
  EXPECT_EQ(names(physics::overlapSphere({0, 0, 0}, 5, physics::kAllLayers, false)),
            (std::vector<std::string>{"Touching", "OtherLayer"}));
  // Every layer except 3, which drops OtherLayer while the flag lets Trigger in.
  EXPECT_EQ(names(physics::overlapSphere({0, 0, 0}, 5, ~(eng::LayerMask{1} << 3), true)),
            (std::vector<std::string>{"Trigger", "Touching"}));
}

// A body whose colliders sit on two layers is found through either layer's mask.
TEST_F(Queries, OverlapFindsEachColliderOfABodyThroughItsOwnLayer) {
  auto& hips = box("Hips", {0, 0, 2}, {1, 1, 1});
  body(hips, true);
  auto& head = object("Head", {0, 1, 0}, &hips.transform()).addComponent<eng::SphereCollider>();
  head.setRadius(0.2f);
  head.object().setLayer(7);
  steps();
  // Takes a layer number, not a mask, and shifts it into a one-bit mask: 7 becomes 128.
  auto only = [](eng::LayerMask layer) { return physics::overlapSphere({0, 0, 0}, 5, eng::LayerMask{1} << layer); };
  ASSERT_EQ(only(7).size(), 1u);
  EXPECT_EQ(only(7)[0], &head);
  ASSERT_EQ(only(0).size(), 1u);
  EXPECT_EQ(only(0)[0], &hips);
  EXPECT_TRUE(only(3).empty());
}

TEST_F(Queries, QueriesSeeTransformsMovedThisFrame) {
  auto& target = box("Target", {0, 0, 50}, {1, 1, 1});
  steps();
  target.transform().setPosition({0, 0, 3});
  eng::RayHit hit;
  // No step follows the move. With the old position at z = 50 the ray, limited to 10, would miss.
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_EQ(physics::overlapSphere({0, 0, 3}, 0.1f).size(), 1u);
}

TEST_F(Queries, InactiveAndDisabledCollidersAreNotFound) {
  auto& a = box("A", {0, 0, 3}, {1, 1, 1});
  auto& b = box("B", {0, 0, 6}, {1, 1, 1});
  a.setEnabled(false);
  b.object().setActive(false);
  eng::RayHit hit;
  EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Only A comes back; B's object stays inactive, so the hit below is due to A.
  a.setEnabled(true);
  EXPECT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(Queries, SphereCastFindsWhatARayWouldSlipPast) {
  box("Post", {0.6f, 0, 5}, {0.2f, 1, 0.2f});
  eng::RayHit hit;
  EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The post begins at x = 0.5, beside the ray but within the 0.6 radius. The sphere first touches
  // the edge at z = 4.9 when its centre is sqrt(0.36 - 0.25) = 0.33 short of it, near z = 4.57.
  ASSERT_TRUE(physics::sphereCast({{0, 0, 0}, {0, 0, 1}}, 0.6f, hit));
  EXPECT_EQ(hit.object->name, "Post");
  EXPECT_GT(hit.distance, 4.0f);
  EXPECT_LT(hit.distance, 5.0f);
}

TEST_F(Queries, DegenerateQueriesFindNothing) {
  box("Wall", {0, 0, 5}, {1, 1, 1});
  eng::RayHit hit;
  EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 0}, hit));
  // The wall stands in this ray's direction, so the miss comes from the NaN origin and not from an
  // empty scene.
  EXPECT_FALSE(physics::raycast({NAN, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(physics::overlapSphere({0, 0, 0}, -1).empty());
}

TEST_F(Queries, CollidersThatStayStillFollowResizesTriggerFlagsAndANewParentBody) {
  // Steps skip the structure of still colliders; what changes without a move must still show.
  floor();
  eng::BoxCollider& crate = box("Crate", {0, 3, 5}, {1, 1, 1});
  // Sits inside the crate, its front at 4.9 behind the crate's 4.5, so the ray reaches it only
  // when the crate lets it through.
  eng::SphereCollider& axle = sphere("Cart", {0, 3, 5}, 0.1f);
  eng::SceneObject& cart = axle.object();
  eng::RigidBody& rb = body(axle, true);
  steps(2);
  const auto ray = [&](eng::RayHit& hit) {
    return physics::raycast({0, 3, 0}, {0, 0, 1}, hit, physics::kInfinity, physics::kAllLayers, false);
  };
  eng::RayHit hit;
  ASSERT_TRUE(ray(hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // Three deep now: the front moves to 5 - 1.5 = 3.5 though the transform is untouched.
  crate.setSize({1, 1, 3});
  steps();
  ASSERT_TRUE(ray(hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f) << "resized in place";

  crate.setTrigger(true);
  steps();
  ASSERT_TRUE(ray(hit));
  EXPECT_EQ(hit.object, &cart) << "a trigger now: the ray passes it";
  // Solid again before it joins the body, since a trigger would not hold the cart up on the floor.
  crate.setTrigger(false);
  steps();

  // Re-parented under a body where it stands, it becomes one of the body's shapes: the body,
  // let go, comes to rest on the crate's bottom rather than on its own small sphere.
  crate.transform().setParent(&cart.transform());
  steps();
  rb.setKinematic(false);
  // Three seconds, ample for a drop of 2.5 m and settling. The crate is 1 high and centred on the
  // cart, so the cart rests at 0.5; on its sphere alone it would sink to 0.1.
  steps(150);
  EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.06f);
}

}  // namespace
}  // namespace physics_test
