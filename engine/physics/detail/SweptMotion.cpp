/*
 * Keeps continuous bodies from passing through what they crossed during a step. After the
 * simulation has moved them, a sphere is swept along each one's path, and the body is set back to
 * where it first meets a solid collider that its layers allow. The path starts at comBefore, which
 * step() stores before simulating, so both must belong to the same step. Only the position is
 * pulled back; rotation and velocity stay as they are.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace eng {

using detail::BodyRec;
using detail::ColliderRec;
using detail::ProxyTag;

namespace {

// First solid collider a body's swept sphere meets, other than the body's own.
struct MotionSweep : btCollisionWorld::ConvexResultCallback {
  MotionSweep(const PhysicsWorld::Impl& w, const BodyRec& b) : world(w), self(b) {}

  bool allowed(const ColliderRec& other) const {
    if (other.builtTrigger || other.owner == &self || other.collider->isEmpty()) return false;
    for (const ColliderRec* mine : self.children)
      if (world.layerAllowed(*mine, other)) return true;
    return false;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* t = static_cast<const ProxyTag*>(o->getUserPointer());
    if (!t || o == self.body.get()) return false;
    if (t->kind == ProxyTag::Kind::Collider) return allowed(*t->collider);
    // Having any collider is enough here: which child is hit, and so which layer counts, is known
    // only in addSingleResult.
    return t->kind == ProxyTag::Kind::Body && !t->body->children.empty();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRec* rec = world.colliderOf(r.m_hitCollisionObject, child, r.m_hitPointLocal);
    // Handing back the unchanged fraction lets the sweep go on past a refused collider to whatever
    // lies behind it.
    if (!rec || !allowed(*rec)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  const PhysicsWorld::Impl& world;
  const BodyRec& self;
};

}  // namespace

void PhysicsWorld::Impl::clampSweptMotion() {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (parkedAt(i)) continue;
    BodyRec& b = *bodies[i];
    btRigidBody& body = *b.body;
    if (!b.inWorld || b.rb->isKinematic() || b.rb->collisionDetection() != CollisionDetection::Continuous) continue;
    const btVector3 to = body.getCenterOfMassPosition();
    const btVector3 motion = to - b.comBefore;
    if (motion.length2() <= body.getCcdSquareMotionThreshold() || body.getCcdSweptSphereRadius() <= 0) continue;
    btSphereShape probe(body.getCcdSweptSphereRadius());
    MotionSweep cb(*this, b);
    const btQuaternion q = body.getWorldTransform().getRotation();
    world->convexSweepTest(&probe, btTransform(q, b.comBefore), btTransform(q, to), cb, 0);
    if (cb.m_closestHitFraction >= 1) continue;
    btTransform t = body.getWorldTransform();
    // From x = 0 to x = 4 with a hit at fraction 0.25, the centre of mass goes to x = 1.
    t.setOrigin(b.comBefore + motion * cb.m_closestHitFraction);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
  }
}

}  // namespace eng
