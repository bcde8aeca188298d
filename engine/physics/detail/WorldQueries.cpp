/*
 * Answers ray, sphere-overlap and sphere-sweep questions about the physics world for game code. A
 * query rejects unusable input, calls sync so Bullet has the scene's current shapes and poses,
 * then lets the broadphase drop objects on other layers. What remains is narrowed from Bullet
 * object to single collider, because one body's compound can hold many colliders with their own
 * layers and trigger flags. Ray and sweep results arrive through callbacks whose return value
 * tells Bullet how far it still has to look. Lists handed back are sorted, so equal scenes give
 * equal order.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/OverlapCollector.h"
#include "engine/physics/detail/RayReach.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace eng {

using detail::ColliderRec;
using detail::ProxyTag;

namespace {

// Rays longer than this lose precision in the broadphase; nothing in a level is that far.
constexpr float kLongestRay = 1e5f;

// The final say on whether a query may report a collider. The capsule passes even when triggers
// are not wanted. The range check comes before the shift, which would be undefined for a negative
// layer; layer 3 gives bit 8, so a mask of 5 (layers 0 and 2) rejects it.
bool passes(const ColliderRec& r, LayerMask mask, bool triggers) {
  const Collider& c = *r.collider;
  const int layer = c.object().layer();
  return !c.isEmpty() && (triggers || !c.isTrigger() || r.isCapsule) && layer >= 0 && layer < 32 &&
         (mask & (LayerMask{1} << layer)) != 0;
}

RayHit hitOf(ColliderRec& r, Vec3 point, Vec3 normal, float distance) {
  RayHit h;
  h.collider = r.collider;
  h.object = &r.collider->object();
  h.body = r.collider->attachedBody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  return h;
}

// Keeps one entry per collider, as a mesh can be struck on several triangles by the same ray. A
// hit at 4 replaces the same collider's hit at 7, while one at 9 is dropped.
void keepNearest(std::vector<RayHit>& hits, const RayHit& h) {
  for (RayHit& old : hits)
    if (old.collider == h.collider) {
      if (h.distance < old.distance) old = h;
      return;
    }
  hits.push_back(h);
}

// Distances are compared exactly and ties fall back to creation order, so the result does not
// depend on the order in which Bullet visited the objects.
void sortHits(std::vector<RayHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->creationIndex() < b.collider->creationIndex();
  });
}

// Whether a ray or sweep with this mask looks at the proxy's object: a collider on a layer of the
// mask (triggers only when asked), or a body with colliders of its own.
bool queryReaches(const btBroadphaseProxy& proxy, LayerMask mask, bool triggers) {
  const auto* o = static_cast<const btCollisionObject*>(proxy.m_clientObject);
  const auto* t = static_cast<const ProxyTag*>(o->getUserPointer());
  // An object without a tag cannot be traced back to a collider, so it is skipped.
  if (!t || !(proxy.m_collisionFilterGroup & static_cast<int>(mask))) return false;
  if (t->kind == ProxyTag::Kind::Collider) return passes(*t->collider, mask, triggers);
  // Only a coarse answer for a body: its children may differ in layer and trigger flag, so
  // addSingleResult runs passes on the one actually hit.
  return t->kind == ProxyTag::Kind::Body && !t->body->children.empty();
}

struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const PhysicsWorld::Impl& w, Vec3 o, Vec3 d, float len, LayerMask m, bool t, bool closest,
               std::vector<RayHit>& into)
      : world(w), origin(o), dir(d), length(len), mask(m), triggers(t), closestOnly(closest), hits(into) {
    // The list belongs to the caller and may still hold the previous query's hits.
    hits.clear();
  }

  // Objects the ray surely passes by are left out before Bullet's own (costlier) test.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queryReaches(*proxy, mask, triggers) &&
           detail::rayMayReach(*static_cast<const btCollisionObject*>(proxy->m_clientObject), detail::toBt(origin),
                               detail::toBt(dir), length);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // The value returned for an ignored hit. It leaves the ray as long as it was, so a rejected
    // collider never hides one behind it; 1 means the full length.
    const btScalar keepGoing = closestOnly ? m_closestHitFraction : btScalar(1);
    // Fractions run from 0 to 1 along the ray: with a length of 40, a fraction of 0.25 is a point
    // 10 from the origin.
    const Vec3 point = origin + dir * (length * r.m_hitFraction);
    // For convex children of a compound Bullet stores the child's index in m_triangleIndex.
    // Without shape info there is no index, hence -1.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* rec = world.colliderOf(r.m_collisionObject, child, detail::toBt(point));
    if (!rec || !passes(*rec, mask, triggers)) return keepGoing;
    // A ray cast from inside a collider sees past it.
    if (rec->collider->contains(origin)) return keepGoing;
    Vec3 n = detail::toVec(normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    n = mathx::normalizeSafe(n);
    // Makes the normal face the ray's start even when a triangle is struck from behind: direction
    // (0,0,1) with normal (0,0,1) gives (0,0,-1).
    if (glm::dot(n, dir) > 0) n = -n;
    keepNearest(hits, hitOf(*rec, point, n, length * r.m_hitFraction));
    if (!closestOnly) return 1;
    // Shortens the ray to this hit, so Bullet passes over anything farther. This must come after
    // the rejections above, or an ignored collider would cut the ray short.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }

  const PhysicsWorld::Impl& world;
  Vec3 origin, dir;
  float length;
  LayerMask mask;
  bool triggers, closestOnly;
  std::vector<RayHit>& hits;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const PhysicsWorld::Impl& w, Vec3 o, Vec3 d, float len, float radius, LayerMask m, bool t)
      : world(w), origin(o), dir(d), length(len), radius(radius), mask(m), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return queryReaches(*proxy, mask, triggers); }

  // Keeps a single result instead of a list. Bullet reports only hits no farther than
  // m_closestHitFraction, so each accepted one may simply overwrite best. Rejected hits return
  // that fraction unchanged and the sweep goes on past them.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* rec = world.colliderOf(r.m_hitCollisionObject, child, r.m_hitPointLocal);
    if (!rec || !passes(*rec, mask, triggers)) return m_closestHitFraction;
    // Colliders the sphere already touches where it starts are not hits.
    if (glm::length(rec->collider->closestPoint(origin) - origin) <= radius) return m_closestHitFraction;
    Vec3 n = detail::toVec(normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    n = mathx::normalizeSafe(n);
    if (glm::dot(n, dir) > 0) n = -n;
    // The distance is how far the sphere's centre travels before touching, not how far the hit
    // point lies from the origin. A length of 10 and a fraction of 0.3 give 3, though the point
    // may be up to a radius farther off.
    best = hitOf(*rec, detail::toVec(r.m_hitPointLocal), n, length * r.m_hitFraction);
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  const PhysicsWorld::Impl& world;
  Vec3 origin, dir;
  float length, radius;
  LayerMask mask;
  bool triggers;
  bool found = false;
  RayHit best;
};

// Turns the direction into a unit vector, so that distances are in world units whatever its
// length, and caps maxDistance in place: infinity becomes 100000. NaN is refused before std::min,
// which would hand it on. On false the caller must not cast.
bool prepareRay(const Ray& ray, float& maxDistance, Vec3& dir) {
  dir = mathx::normalizeSafe(ray.direction);
  if (dir == Vec3(0) || !mathx::finite(ray.origin) || std::isnan(maxDistance) || maxDistance <= 0) return false;
  maxDistance = std::min(maxDistance, kLongestRay);
  return true;
}

}  // namespace

// Leaves out untouched when nothing is hit or the ray is unusable.
bool PhysicsWorld::raycast(const Ray& ray, RayHit& out, float maxDistance, LayerMask mask, bool hitTriggers) {
  Vec3 dir;
  if (!prepareRay(ray, maxDistance, dir)) return false;
  // Game code may have moved or changed colliders since the last step, and Bullet would otherwise
  // answer for their old state. Passing false leaves out the kinematic motion, which is read for a
  // step only.
  impl_->sync(false);
  thread_local std::vector<RayHit> hits;  // kept from query to query: a ray allocates nothing
  RayCollector cb(*impl_, ray.origin, dir, maxDistance, mask, hitTriggers, true, hits);
  // Takes the address of the collector's fraction, which addSingleResult lowers with every
  // accepted hit, so the collector has to exist first.
  const detail::LayerBroadphase::RayLayers layers(impl_->broadphase, static_cast<int>(mask), &cb.m_closestHitFraction);
  impl_->world->rayTest(detail::toBt(ray.origin), detail::toBt(ray.origin + dir * maxDistance), cb);
  if (cb.hits.empty()) return false;
  // The list can hold more than the nearest collider: one met early at 8 stays in it after another
  // is found at 3. Sorting brings the nearest to the front.
  sortHits(cb.hits);
  out = cb.hits.front();
  return true;
}

std::vector<RayHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers) {
  std::vector<RayHit> out;
  raycastAll(ray, out, maxDistance, mask, hitTriggers);
  return out;
}

// Reports each collider once, nearest first. The list is emptied before the ray is checked, so an
// unusable ray gives an empty list rather than old hits.
void PhysicsWorld::raycastAll(const Ray& ray, std::vector<RayHit>& out, float maxDistance, LayerMask mask,
                              bool hitTriggers) {
  out.clear();
  Vec3 dir;
  if (!prepareRay(ray, maxDistance, dir)) return;
  impl_->sync(false);
  RayCollector cb(*impl_, ray.origin, dir, maxDistance, mask, hitTriggers, false, out);
  // No fraction is passed here, since this collector never shortens the ray.
  const detail::LayerBroadphase::RayLayers layers(impl_->broadphase, static_cast<int>(mask));
  impl_->world->rayTest(detail::toBt(ray.origin), detail::toBt(ray.origin + dir * maxDistance), cb);
  sortHits(out);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask, bool hitTriggers) {
  std::vector<Collider*> out;
  overlapSphere(center, radius, out, mask, hitTriggers);
  return out;
}

void PhysicsWorld::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                 bool hitTriggers) {
  out.clear();
  // A radius of 0 is allowed and keeps colliders whose closest point is the centre itself.
  if (!mathx::finite(center) || !std::isfinite(radius) || radius < 0) return;
  impl_->sync(false);
  // Candidates from the broadphase; boxes, spheres and capsules are then tested exactly here,
  // meshes through Bullet. Both lists keep their storage from query to query.
  struct Candidates : btBroadphaseAabbCallback {
    LayerMask mask;
    std::vector<const btCollisionObject*>& objects;
    explicit Candidates(std::vector<const btCollisionObject*>& o) : objects(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
      if (proxy->m_collisionFilterGroup & static_cast<int>(mask))
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  };
  thread_local std::vector<const btCollisionObject*> objects;
  thread_local std::vector<ColliderRec*> meshFound;
  objects.clear();
  Candidates candidates(objects);
  candidates.mask = mask;
  // The box around the sphere: centre x 2 and radius 1.5 span 0.5 to 3.5. Its corners reach beyond
  // the sphere, so candidates still need the exact test below.
  const btVector3 c = detail::toBt(center), e(radius, radius, radius);
  impl_->broadphase.aabbTest(c - e, c + e, candidates, static_cast<int>(mask));

  // Carries the query's mask and trigger choice along with the probe shape. Shape and probe keep
  // plain pointers to these locals, so the tag must outlive the contact tests.
  ProxyTag tag;
  tag.kind = ProxyTag::Kind::Query;
  tag.mask = mask;
  tag.triggers = hitTriggers;
  // Bullet gets a tiny sphere in place of a zero radius; the exact test for other shapes still
  // uses the radius as given.
  btSphereShape sphere(std::max(radius, 1e-5f));
  sphere.setUserPointer(&tag);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));

  // Tests one collider, not the whole object, so children of a body are accepted or refused
  // separately.
  auto test = [&](ColliderRec& r, const btCollisionObject* obj) {
    if (!passes(r, mask, hitTriggers)) return;
    if (r.builtShape.kind != ShapeKind::Mesh) {
      const Vec3 p = r.collider->closestPoint(center);
      if (glm::length(p - center) <= radius) out.push_back(r.collider);
      return;
    }
    meshFound.clear();
    detail::OverlapCollector cb(*impl_, &probe, meshFound);
    cb.query = &tag;
    impl_->world->contactPairTest(&probe, const_cast<btCollisionObject*>(obj), cb);
    // For a body, obj is the whole compound and the contacts may name its other colliders too, so
    // r counts only if it is itself among those found.
    if (std::find(cb.found.begin(), cb.found.end(), &r) != cb.found.end()) out.push_back(r.collider);
  };
  for (const btCollisionObject* obj : objects) {
    const auto* t = static_cast<const ProxyTag*>(obj->getUserPointer());
    if (!t) continue;
    if (t->kind == ProxyTag::Kind::Collider) test(*t->collider, obj);
    if (t->kind == ProxyTag::Kind::Body)
      for (ColliderRec* child : t->body->children) test(*child, obj);
  }
  // Gives a repeatable order and puts a collider listed twice side by side, which std::unique
  // needs to remove the repeat.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Finds the first collider a moving sphere meets, leaving out untouched on failure. Unlike
// overlapSphere it refuses a radius of 0.
bool PhysicsWorld::sphereCast(const Ray& ray, float radius, RayHit& out, float maxDistance, LayerMask mask,
                              bool hitTriggers) {
  Vec3 dir;
  if (!prepareRay(ray, maxDistance, dir) || !std::isfinite(radius) || radius <= 0) return false;
  impl_->sync(false);
  btSphereShape sphere(radius);
  SweepCollector cb(*impl_, ray.origin, dir, maxDistance, radius, mask, hitTriggers);
  // Both ends share the same rotation, so the sweep is a pure translation.
  const btTransform from(btQuaternion::getIdentity(), detail::toBt(ray.origin));
  const btTransform to(btQuaternion::getIdentity(), detail::toBt(ray.origin + dir * maxDistance));
  const detail::LayerBroadphase::RayLayers layers(impl_->broadphase, static_cast<int>(mask));
  impl_->world->convexSweepTest(&sphere, from, to, cb);
  if (!cb.found) return false;
  out = cb.best;
  return true;
}

}  // namespace eng
