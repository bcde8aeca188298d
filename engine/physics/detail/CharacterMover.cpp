#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace eng {

using detail::ColliderRec;
using detail::ProxyTag;

namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// Moves and overlaps below these sizes are noise from the sweep's precision.
constexpr float kTinyMove = 1e-6f;
constexpr float kPenetrationSlop = 1e-3f;
// How much further than the move the sweeps look (metres).
constexpr float kProbe = 0.02f;

// Whether a candidate blocks the capsule: solid, allowed by the layer matrix, and not part of the
// character itself (colliders on the capsule's object or below it move with it).
bool blocks(const PhysicsWorld::Impl& w, const ColliderRec& self, const ColliderRec& other) {
  if (&other == &self || other.builtTrigger || other.collider->isEmpty()) return false;
  if (!w.layerAllowed(self, other)) return false;
  const Transform& me = self.collider->transform();
  const Transform& it = other.collider->transform();
  return &it != &me && !it.isChildOf(me);
}

struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
  CapsuleSweep(const PhysicsWorld::Impl& w, const ColliderRec& s, Vec3 d) : world(w), self(s), dir(d) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* t = static_cast<const ProxyTag*>(o->getUserPointer());
    if (!t || o == self.object.get()) return false;
    if (t->kind == ProxyTag::Kind::Collider) return blocks(world, self, *t->collider);
    return t->kind == ProxyTag::Kind::Body && !t->body->children.empty();
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRec* rec = world.colliderOf(r.m_hitCollisionObject, child, r.m_hitPointLocal);
    if (!rec || !blocks(world, self, *rec)) return m_closestHitFraction;
    const Vec3 n = mathx::normalizeSafe(detail::toVec(
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal));
    // Surfaces the capsule slides along or moves away from do not stop it.
    if (glm::dot(n, dir) >= -1e-4f) return m_closestHitFraction;
    fraction = r.m_hitFraction;
    normal = n;
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  const PhysicsWorld::Impl& world;
  const ColliderRec& self;
  Vec3 dir;
  bool found = false;
  float fraction = 1;
  Vec3 normal{0, 1, 0};
};

struct PenetrationProbe : btCollisionWorld::ContactResultCallback {
  PenetrationProbe(const PhysicsWorld::Impl& w, const ColliderRec& s, const btCollisionObject* p)
      : world(w), self(s), probe(p) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* t = static_cast<const ProxyTag*>(o->getUserPointer());
    if (!t || o == probe || o == self.object.get()) return false;
    if (t->kind == ProxyTag::Kind::Collider) return blocks(world, self, *t->collider);
    return t->kind == ProxyTag::Kind::Body && !t->body->children.empty();
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() >= -kPenetrationSlop || cp.getDistance() >= deepest) return 0;
    const bool probeIsA = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeIsA ? w1 : w0;
    const ColliderRec* rec = nullptr;
    for (const btCollisionObjectWrapper* w = other; w && !rec; w = w->m_parent)
      rec = world.colliderOfShape(w->getCollisionShape());
    if (!rec || !blocks(world, self, *rec)) return 0;
    deepest = cp.getDistance();
    push = detail::toVec(probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    return 0;
  }

  const PhysicsWorld::Impl& world;
  const ColliderRec& self;
  const btCollisionObject* probe;
  float deepest = 0;
  Vec3 push{0};
};

}  // namespace

Vec3 PhysicsWorld::Impl::moveCharacter(CharacterController& cc, Vec3 d, unsigned& flags) {
  ColliderRec& self = *cc.physicsRecord();
  if (structureDirty || !self.built) sync(false);
  const Vec3 centerOffset = cc.center();
  Vec3 pos = cc.transform().position() + centerOffset;
  if (self.mode != ColliderRec::Mode::Standalone || !self.shape) return pos + d - centerOffset;
  auto* shape = static_cast<btConvexShape*>(self.shape.get());
  const float skin = std::max(cc.skinWidth, 1e-3f);
  const float minGroundY = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * mathx::kDeg2Rad);

  struct Hit {
    float distance = 0;
    Vec3 normal{0, 1, 0};
  };
  auto sweep = [&](Vec3 from, Vec3 delta, Hit& hit) {
    const float len = glm::length(delta);
    if (len < kTinyMove) return false;
    CapsuleSweep cb(*this, self, delta / len);
    world->convexSweepTest(shape, detail::toBt(from, kIdentity), detail::toBt(from + delta, kIdentity), cb, 0);
    if (!cb.found) return false;
    hit.distance = cb.fraction * len;
    hit.normal = cb.normal;
    return true;
  };
  // Moves along delta, keeping the skin gap to what is in the way. The sweep looks a little
  // further than the move, because sweeps are unreliable for contacts right at their end.
  enum class Result { Free, Blocked, Near };
  auto advance = [&](Vec3& p, Vec3 delta, Hit& hit) {
    const float len = glm::length(delta);
    if (len < kTinyMove) return Result::Free;
    const Vec3 dir = delta / len;
    if (!sweep(p, dir * (len + skin + kProbe), hit)) {
      p += delta;
      return Result::Free;
    }
    const float room = hit.distance - skin;
    if (room >= len) {
      p += delta;
      return Result::Near;
    }
    p += dir * std::max(0.0f, room);
    return Result::Blocked;
  };

  // 1. Out of any overlap a dynamic body or a teleport left the capsule in.
  {
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    for (int i = 0; i < kRecoverIterations; ++i) {
      probe.setWorldTransform(detail::toBt(pos, kIdentity));
      PenetrationProbe cb(*this, self, &probe);
      world->contactTest(&probe, cb);
      if (cb.deepest >= 0) break;
      pos += cb.push * (-cb.deepest + kPenetrationSlop);
    }
  }

  const Vec3 horizontal{d.x, 0, d.z};
  const bool walking = glm::length(horizontal) > kTinyMove;
  const bool wasGrounded = (cc.collisionFlags() & CollisionFlags::Below) != 0;
  // 2. Up: the jump, or, on the ground, lifting by the step height so that low steps are walked over.
  const float stepUp = walking && wasGrounded && d.y <= 0 ? std::max(0.0f, cc.stepOffset) : 0.0f;
  const float rise = std::max(d.y, 0.0f) + stepUp;
  float stepUsed = 0;
  if (rise > 0) {
    Hit hit;
    const float before = pos.y;
    if (advance(pos, Vec3(0, rise, 0), hit) == Result::Blocked) flags |= CollisionFlags::Above;
    if (d.y <= 0) stepUsed = pos.y - before;
  }

  // 3. Across: slide along what blocks the way; slopes too steep to walk act as upright walls.
  Vec3 remaining = horizontal;
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTinyMove; ++i) {
    Hit hit;
    const Vec3 from = pos;
    if (advance(pos, remaining, hit) != Result::Blocked) break;
    Vec3 n = hit.normal;
    if (n.y < minGroundY) {
      flags |= CollisionFlags::Sides;
      n = mathx::normalizeSafe(Vec3(n.x, 0, n.z));
      if (n == Vec3(0)) break;
    }
    const Vec3 left = remaining - (pos - from);
    remaining = left - n * glm::dot(left, n);
    if (glm::dot(remaining, horizontal) <= 0) break;
  }

  // 4. Down: back by the step height and on by the downward part of the move.
  const float drop = stepUsed + std::max(-d.y, 0.0f);
  remaining = Vec3(0, -drop, 0);
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTinyMove; ++i) {
    Hit hit;
    const Vec3 from = pos;
    const Result r = advance(pos, remaining, hit);
    if (r == Result::Free) break;
    if (hit.normal.y >= minGroundY) {
      flags |= CollisionFlags::Below;
      break;
    }
    // Too steep to stand on: slide down along it.
    flags |= CollisionFlags::Sides;
    if (r == Result::Near) break;
    const Vec3 left = remaining - (pos - from);
    remaining = left - hit.normal * glm::dot(left, hit.normal);
    if (remaining.y >= 0) break;
  }
  return pos - centerOffset;
}

}  // namespace eng
