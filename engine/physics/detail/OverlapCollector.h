#pragma once
// Bullet contact-test callback that gathers the colliders touching one object (module-internal).
#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/WorldImpl.h"

namespace eng::detail {

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  /// Found colliders go into `into` (the caller's storage, cleared by the caller).
  OverlapCollector(const PhysicsWorld::Impl& w, const btCollisionObject* self, std::vector<ColliderRec*>& into)
      : world(w), self(self), found(into) {}

  /// Set for a trigger's test: candidates must make a reportable pair with it.
  const ColliderRec* trigger = nullptr;
  /// Set for a query: candidates must pass its mask and trigger flag.
  const ProxyTag* query = nullptr;

  bool accepts(const ColliderRec& r) const {
    if (trigger) return world.triggerPairAllowed(*trigger, r);
    if (query) {
      const Collider& c = *r.collider;
      const int layer = c.object().layer();
      return !c.isEmpty() && (query->triggers || !c.isTrigger() || r.isCapsule) && layer >= 0 && layer < 32 &&
             (query->mask & (LayerMask{1} << layer)) != 0;
    }
    return true;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    const auto* t = static_cast<const ProxyTag*>(o->getUserPointer());
    if (!t) return false;
    if (query && !(proxy->m_collisionFilterGroup & static_cast<int>(query->mask))) return false;
    if (t->kind == ProxyTag::Kind::Collider) return accepts(*t->collider);
    // Compound bodies: their children are filtered one by one by the leaf-shape callback.
    return t->kind == ProxyTag::Kind::Body && !t->body->children.empty();
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
    // Triangles of meshes are temporary shapes: climb to the shape that carries the collider.
    ColliderRec* rec = nullptr;
    for (const btCollisionObjectWrapper* w = other; w && !rec; w = w->m_parent)
      rec = world.colliderOfShape(w->getCollisionShape());
    if (!rec) rec = world.colliderOf(other->getCollisionObject(), -1, cp.getPositionWorldOnB());
    if (rec && accepts(*rec) && std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
    return 0;
  }

  const PhysicsWorld::Impl& world;
  const btCollisionObject* self;
  std::vector<ColliderRec*>& found;
};

}  // namespace eng::detail
