/*
 * Keeps the Bullet world matched to the engine's colliders, bodies and joints. Each component gets
 * a record, reached through its rec_, and adding one mostly makes that record and sets dirty flags
 * that a later sync acts on. Bullet objects and shapes carry a ProxyTag in their user pointer,
 * through which the pair filters and colliderOf find the record again. Records sit in unordered
 * vectors and know their own slot, so a removal swaps with the last one and has to correct the
 * moved record's slot.
 */
#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace eng::detail {

namespace {

// Whether a query with tag q may see this collider. A CharacterController (isCapsule) passes even
// as a trigger in a query that leaves triggers out. A layer outside 0 to 31 matches no mask, and
// testing the range first keeps the shift defined.
bool queryAccepts(const ProxyTag& q, const ColliderRec& r) {
  const Collider& c = *r.collider;
  if (c.isEmpty()) return false;
  if (!q.triggers && c.isTrigger() && !r.isCapsule) return false;
  const int layer = c.object().layer();
  return layer >= 0 && layer < 32 && (q.mask & (LayerMask{1} << layer)) != 0;
}

// Bullet asks this for every pair of leaf shapes under a compound, which is where the layer matrix
// is applied to the colliders of compound bodies.
bool leafShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* t0 = static_cast<const ProxyTag*>(s0->getUserPointer());
  const auto* t1 = static_cast<const ProxyTag*>(s1->getUserPointer());
  if (!t0 || !t1) return true;
  // A query has no layer of its own, so its mask takes the place of the layer matrix. Either side
  // may be the query, hence both orders.
  if (t0->kind == ProxyTag::Kind::Query) return t1->kind != ProxyTag::Kind::Collider || queryAccepts(*t0, *t1->collider);
  if (t1->kind == ProxyTag::Kind::Query) return t0->kind != ProxyTag::Kind::Collider || queryAccepts(*t1, *t0->collider);
  if (t0->kind == ProxyTag::Kind::Collider && t1->kind == ProxyTag::Kind::Collider)
    return project().collide(t0->collider->collider->object().layer(), t1->collider->collider->object().layer());
  return true;
}

bool isTriggerProxy(const ProxyTag* t) {
  return t && t->kind == ProxyTag::Kind::Collider && t->collider->mode == ColliderRec::Mode::Standalone &&
         t->collider->builtTrigger;
}

// addedDynamic is taken from isKinematic() when the body enters the world and cleared by park().
bool isDynamicProxy(const ProxyTag* t) { return t && t->kind == ProxyTag::Kind::Body && t->body->addedDynamic; }

}  // namespace

// Decides which box overlaps become pairs. The bits settle only the layers; the records then tell
// who is a trigger, whose body a collider belongs to and whether either side can move.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Called for every box overlap the broadphase finds, so the layer bits come first.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const auto* t0 = static_cast<const ProxyTag*>(o0->getUserPointer());
  const auto* t1 = static_cast<const ProxyTag*>(o1->getUserPointer());
  if (!t0 || !t1) return false;
  const PhysicsWorld::Impl& w = *(t0->collider ? t0->collider->world : t0->body->world);
  // Whether any collider of one proxy may meet any of the other (compound bodies hold several).
  auto any = [](const ProxyTag* t, auto&& pred) {
    if (t->kind == ProxyTag::Kind::Collider) return pred(*t->collider);
    for (ColliderRec* c : t->body->children)
      if (pred(*c)) return true;
    return false;
  };
  if (isTriggerProxy(t0) || isTriggerProxy(t1)) {
    const ColliderRec& trig = isTriggerProxy(t0) ? *t0->collider : *t1->collider;
    return any(isTriggerProxy(t0) ? t1 : t0, [&](const ColliderRec& c) { return w.triggerPairAllowed(trig, c); });
  }
  // Solid contacts need a side that moves in response.
  if (!isDynamicProxy(t0) && !isDynamicProxy(t1)) return false;
  // One allowed combination of colliders is enough. A body without colliders meets nothing, as its
  // loop finds none.
  return any(t0, [&](const ColliderRec& a) {
    return any(t1, [&](const ColliderRec& b) { return w.layerAllowed(a, b); });
  });
}

namespace {

bool isTriggerSphere(const btCollisionObject* o) {
  return o->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
         isTriggerProxy(static_cast<const ProxyTag*>(o->getUserPointer()));
}

// Bullet's sphere-sphere test gives one point at distance |c0 - c1| - r0 - r1, and a trigger pair
// touches when that is at most 0: the same answer without a manifold, its algorithm or its point.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!isTriggerSphere(o0) || !isTriggerSphere(o1)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // freeCollisionAlgorithm gives back only the memory, so the destructor is called by hand to
  // release the manifold. Left alive, its old points would still reach collectContacts and could
  // report an overlap after the spheres have parted.
  if (pair.m_algorithm) {  // the pair was tested the long way before one side became a sphere
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  const btScalar r0 = static_cast<const btSphereShape*>(o0->getCollisionShape())->getRadius();
  const btScalar r1 = static_cast<const btSphereShape*>(o1->getCollisionShape())->getRadius();
  const btScalar d = (o0->getWorldTransform().getOrigin() - o1->getWorldTransform().getOrigin()).length();
  // Radii 1 and 0.5 with centres 1.5 apart give 0, which counts as an overlap. The cast holds
  // because only Dispatcher installs this callback.
  if (d - (r0 + r1) <= 0) static_cast<Dispatcher&>(dispatcher).sphereOverlaps.emplace_back(o0, o1);
}

}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(&nearCallback);
}

// Bullet's own test refuses a pair when both objects are asleep, which would end an overlap that
// still exists. Trigger pairs therefore skip it; PairFilter has already judged their layers.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (isTriggerProxy(static_cast<const ProxyTag*>(a->getUserPointer())) ||
      isTriggerProxy(static_cast<const ProxyTag*>(b->getUserPointer())))
    return true;
  return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace eng::detail

namespace eng {

using detail::BodyRec;
using detail::ColliderRec;
using detail::JointRec;
using detail::Leave;

PhysicsWorld::Impl::Impl(PhysicsWorld& w) : owner(w), matrix(project().collides) {
  dispatcher = std::make_unique<detail::Dispatcher>(&config);
  world = std::make_unique<detail::DynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
  world->setGravity(btVector3(0, -9.81f, 0));
  // Static and trigger objects are moved by hand and their boxes updated then.
  world->setForceUpdateAllAabbs(false);
  world->getPairCache()->setOverlapFilterCallback(&pairFilter);
  // Contacts are solved in the order of their body pairs, not in the order the broadphase met
  // them: a query between steps updates boxes too, and must not change how resting bodies settle
  // (a recorded run replays to the same world only then).
  world->getDispatchInfo().m_deterministicOverlappingPairs = true;
  // Bullet keeps these for the whole process: set them once, not once per world.
  static const bool installed = [] {
    gCompoundChildShapePairCallback = &detail::leafShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &detail::leafShapesMayTouch;
    return true;
  }();
  (void)installed;
}

// Constraints leave first because they refer to the bodies they tie. The components outlive their
// records here, so each rec_ is cleared and a later removal finds nothing to do.
PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints) {
    if (j->constraint) world->removeConstraint(j->constraint.get());
    j->joint->rec_ = nullptr;
  }
  for (auto& c : colliders) {
    if (c->object) world->removeCollisionObject(c->object.get());
    c->collider->rec_ = nullptr;
  }
  for (auto& b : bodies) {
    if (b->inWorld) world->removeRigidBody(b->body.get());
    b->rb->rec_ = nullptr;
  }
  joints.clear();
  bodies.clear();
  colliders.clear();
}

// Makes only the record; structureDirty asks the next sync for the rest. A second call for the
// same collider does nothing.
void PhysicsWorld::Impl::addCollider(Collider& c) {
  if (c.rec_) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->world = this;
  rec->isCapsule = dynamic_cast<CharacterController*>(&c) != nullptr;
  rec->tag.kind = detail::ProxyTag::Kind::Collider;
  // The address stays good while the vector grows or swaps, since the record itself lives behind a
  // unique_ptr.
  rec->tag.collider = rec.get();
  rec->slot = colliders.size();
  c.rec_ = rec.get();
  colliders.push_back(std::move(rec));
  structureDirty = true;
}

// Mirrors Bullet's swap-with-last removal of compound children in the body's child list.
void detail::detachChild(ColliderRec& r) {
  BodyRec* b = r.owner;
  if (!b || r.childIndex < 0) return;
  const int i = r.childIndex;
  if (b->compound && i < b->compound->getNumChildShapes()) b->compound->removeChildShapeByIndex(i);
  if (i < static_cast<int>(b->children.size())) {
    std::swap(b->children[i], b->children.back());
    b->children.pop_back();
    // With five children and i = 1, the last one moves to place 1 and gets childIndex 1. With i =
    // 4 nothing moves and the check fails. colliderOf relies on these numbers matching Bullet's.
    if (i < static_cast<int>(b->children.size())) b->children[i]->childIndex = i;
  }
  r.childIndex = -1;
  b->markStructureDirty();
}

void detail::BodyRec::markStructureDirty() {
  structureDirty = true;
  if (world) world->bodiesDirty = true;
}

void PhysicsWorld::Impl::removeCollider(Collider& c, Leave how) {
  ColliderRec* r = c.rec_;
  if (!r) return;
  if (r->mode == ColliderRec::Mode::Child) detail::detachChild(*r);
  if (r->object) world->removeCollisionObject(r->object.get());
  if (r->owner) --r->owner->ownedColliders;
  // Cleared before endPairsOf, whose exit messages run game code: removing the same collider again
  // from there returns at once.
  c.rec_ = nullptr;
  structureDirty = true;

  // Solid touches simply lapse; trigger pairs end now when the collider goes away for good and
  // at the next step (with their exits) when it is only switched off.
  detail::dropPairsOf(touchPairs, c);
  if (how == Leave::Destroyed) endPairsOf(c);
  if (how == Leave::Teardown) detail::dropPairsOf(triggerPairs, c);

  // Read only now, because the exit messages may have removed other colliders and so moved this
  // record to another slot.
  const std::size_t slot = r->slot;
  std::swap(colliders[slot], colliders.back());
  // Has to come before pop_back: if the record is itself the last one, this index no longer exists
  // afterwards.
  colliders[slot]->slot = slot;
  colliders.pop_back();
}

// Builds the Bullet body around an empty compound without putting it in the world, since its
// filter bits come from colliders it does not have yet.
void PhysicsWorld::Impl::addBody(RigidBody& rb) {
  ENG_ASSERT(!stepping, "a rigid body added while the physics world steps");
  if (rb.rec_) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rec->world = this;
  rec->tag.kind = detail::ProxyTag::Kind::Body;
  rec->tag.body = rec.get();
  rec->compound = std::make_unique<btCompoundShape>(true, 0);
  rec->emptyCompoundRevision = rec->compound->getUpdateRevision();
  // Bullet takes mass 0 as a body that forces cannot move, which suits a kinematic one.
  btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0 : rb.mass(), nullptr, rec->compound.get(),
                                                btVector3(1, 1, 1));
  rec->body = std::make_unique<btRigidBody>(info);
  rec->body->setUserPointer(&rec->tag);
  const btTransform t = bodyTransformFor(*rec, rb.transform().position(), rb.transform().rotation());
  rec->body->setWorldTransform(t);
  rec->body->setInterpolationWorldTransform(t);
  rec->slot = bodies.size();
  rb.rec_ = rec.get();
  bodyByTransform[&rb.transform()] = rec.get();
  bodies.push_back(std::move(rec));
  // Runs parallel to bodies by slot, so the two must grow, swap and shrink together.
  parkedSlots.push_back(0);
  structureDirty = true;
  bodiesDirty = true;
  jointsDirty = true;
  ++bodySetVersion;
}

// Constraints are dropped while the body still exists, then the body leaves the world, and its
// colliders let go of it before the record is freed; otherwise their owner would dangle. The joint
// records stay, and jointsDirty has them looked at again.
void PhysicsWorld::Impl::removeBody(RigidBody& rb, Leave) {
  ENG_ASSERT(!stepping, "a rigid body removed while the physics world steps");
  BodyRec* b = rb.rec_;
  if (!b) return;
  if (b->joints > 0)
    for (auto& j : joints)
      if (j->a == b || j->b == b) dropJoint(*j);
  removeBodyFromWorld(*b);
  // Its colliders fall back to an ancestor's body or become static at the next sync.
  for (ColliderRec* c : b->children) {
    c->childIndex = -1;
    c->owner = nullptr;
    c->built = false;
    c->mode = ColliderRec::Mode::Out;
  }
  // The loop above reaches only the children; a collider may name this body as its owner without
  // being in that list.
  if (b->ownedColliders > 0)
    for (auto& c : colliders)
      if (c->owner == b) {
        c->owner = nullptr;
        c->built = false;
      }
  auto it = bodyByTransform.find(&rb.transform());
  // addBody overwrites the entry for a transform, so it may by now belong to another body and is
  // then left alone.
  if (it != bodyByTransform.end() && it->second == b) bodyByTransform.erase(it);
  rb.rec_ = nullptr;
  structureDirty = true;
  jointsDirty = true;
  ++bodySetVersion;
  const std::size_t slot = b->slot;
  std::swap(bodies[slot], bodies.back());
  std::swap(parkedSlots[slot], parkedSlots.back());
  bodies[slot]->slot = slot;
  bodies.pop_back();
  parkedSlots.pop_back();
}

// The constraint is left for later, as the bodies it ties may not have been added yet.
void PhysicsWorld::Impl::addJoint(Joint& j) {
  if (j.rec_) return;
  auto rec = std::make_unique<JointRec>();
  rec->joint = &j;
  rec->world = this;
  rec->slot = joints.size();
  j.rec_ = rec.get();
  joints.push_back(std::move(rec));
  jointsDirty = true;
}

void PhysicsWorld::Impl::removeJoint(Joint& j, Leave) {
  JointRec* r = j.rec_;
  if (!r) return;
  dropJoint(*r);
  j.rec_ = nullptr;
  jointsDirty = true;  // the live list may hold it
  const std::size_t slot = r->slot;
  std::swap(joints[slot], joints.back());
  joints[slot]->slot = slot;
  joints.pop_back();
}

// Registers the active components a scene already holds. A collider or joint may come before its
// body, which works because the add calls only make records, and those already added are skipped.
void PhysicsWorld::Impl::adoptScene(Scene& scene) {
  scene.forEachObject(false, [&](SceneObject& o) {
    for (const auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* rb = dynamic_cast<RigidBody*>(c.get())) addBody(*rb);
      if (auto* col = dynamic_cast<Collider*>(c.get())) addCollider(*col);
      if (auto* jt = dynamic_cast<Joint*>(c.get())) addJoint(*jt);
    }
    return true;
  });
}

// Looks at the collider's own object first and then upwards, so a nested body takes the colliders
// below it from the outer one. Null when no body is found up to the root.
BodyRec* PhysicsWorld::Impl::nearestBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    auto it = bodyByTransform.find(t);
    if (it != bodyByTransform.end()) return it->second;
  }
  return nullptr;
}

// Layer 3 gives group 8 and row 3 of the matrix as mask. A layer outside 0 to 31 gives 0 for both,
// which needBroadphaseCollision refuses against everything.
void PhysicsWorld::Impl::filterBits(const ColliderRec& r, int& group, int& mask) const {
  const int layer = r.collider->object().layer();
  const bool valid = layer >= 0 && layer < 32;
  group = valid ? static_cast<int>(LayerMask{1} << layer) : 0;
  mask = valid ? static_cast<int>(matrix[layer]) : 0;
}

// One proxy stands for all the body's colliders, so their bits are joined: layers 1 and 3 give
// group 2 | 8 = 10.
void PhysicsWorld::Impl::filterBits(const BodyRec& b, int& group, int& mask) const {
  group = mask = 0;
  for (const ColliderRec* c : b.children) {
    int g, m;
    filterBits(*c, g, m);
    group |= g;
    mask |= m;
  }
}

void PhysicsWorld::Impl::refreshLayerMatrix() {
  if (project().collides == matrix) return;
  // Replaced before the loops because filterBits reads it.
  matrix = project().collides;
  for (auto& c : colliders)
    if (c->object) {
      // The new bits are written straight into the proxy's fields. Bullet then makes a fresh proxy
      // from them, which drops the pairs accepted under the old matrix.
      filterBits(*c, c->object->getBroadphaseHandle()->m_collisionFilterGroup,
                 c->object->getBroadphaseHandle()->m_collisionFilterMask);
      world->refreshBroadphaseProxy(c->object.get());
    }
  for (auto& b : bodies)
    if (b->inWorld) {
      filterBits(*b, b->body->getBroadphaseHandle()->m_collisionFilterGroup,
                 b->body->getBroadphaseHandle()->m_collisionFilterMask);
      world->refreshBroadphaseProxy(b->body.get());
    }
}

// The bits are read from the children at this moment, so the child list has to be filled before
// the call.
void PhysicsWorld::Impl::addBodyToWorld(BodyRec& b) {
  if (b.inWorld) return;
  int group, mask;
  filterBits(b, group, mask);
  world->addRigidBody(b.body.get(), group, mask);
  b.inWorld = true;
  b.addedDynamic = !b.rb->isKinematic();
  b.parked = false;
  parkedSlots[b.slot] = 0;
}

void PhysicsWorld::Impl::removeBodyFromWorld(BodyRec& b) {
  if (!b.inWorld) return;
  world->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Takes a body out of the simulation but keeps its record and Bullet body, so addBodyToWorld can
// bring it back. Its constraints go first, as they must not tie a body the world no longer holds.
void PhysicsWorld::Impl::park(BodyRec& b) {
  if (b.joints > 0)
    for (auto& j : joints)
      if (j->a == &b || j->b == &b) dropJoint(*j);
  removeBodyFromWorld(b);
  b.addedDynamic = false;
  b.parked = true;
  b.poseStale = true;
  parkedSlots[b.slot] = 1;
  jointsDirty = true;
}

// Bullet places a body by its centre of mass, so the local offset is rotated and added: position
// (10, 0, 0) with com (0, 1, 0) and no rotation gives (10, 1, 0).
btTransform PhysicsWorld::Impl::bodyTransformFor(const BodyRec& b, Vec3 pos, const Quat& rot) const {
  return detail::toBt(pos + rot * b.com, rot);
}

// Undoes bodyTransformFor. The rotation is read first because the offset must be turned by it
// before it is taken off.
void PhysicsWorld::Impl::bodyObjectPose(const BodyRec& b, Vec3& pos, Quat& rot) const {
  const btTransform& t = b.body->getWorldTransform();
  rot = detail::toQuat(t.getRotation());
  pos = detail::toVec(t.getOrigin()) - rot * b.com;
}

detail::ColliderRec* PhysicsWorld::Impl::colliderOfShape(const btCollisionShape* shape) const {
  const auto* t = shape ? static_cast<const detail::ProxyTag*>(shape->getUserPointer()) : nullptr;
  return t && t->kind == detail::ProxyTag::Kind::Collider ? t->collider : nullptr;
}

// Finds the collider behind a Bullet hit. A standalone collider answers from its tag alone, so
// collectContacts can pass -1 and an unset point for sphere overlaps.
detail::ColliderRec* PhysicsWorld::Impl::colliderOf(const btCollisionObject* obj, int childIndex,
                                                    const btVector3& point) const {
  const auto* t = obj ? static_cast<const detail::ProxyTag*>(obj->getUserPointer()) : nullptr;
  if (!t) return nullptr;
  if (t->kind == detail::ProxyTag::Kind::Collider) return t->collider;
  if (t->kind != detail::ProxyTag::Kind::Body) return nullptr;
  const auto& kids = t->body->children;
  if (kids.empty()) return nullptr;
  if (kids.size() == 1) return kids[0];
  // Mesh children report triangle numbers instead of child numbers: pick the nearest surface.
  const bool anyMesh = std::any_of(kids.begin(), kids.end(),
                                   [](const ColliderRec* k) { return k->builtShape.kind == ShapeKind::Mesh; });
  if (!anyMesh && childIndex >= 0 && childIndex < static_cast<int>(kids.size())) return kids[childIndex];
  const Vec3 p = detail::toVec(point);
  ColliderRec* best = nullptr;
  float bestD = 0;
  for (ColliderRec* k : kids) {
    const float d = glm::length(k->collider->closestPoint(p) - p);
    // A later child must be strictly nearer, so the first one wins a tie.
    if (!best || d < bestD) {
      best = k;
      bestD = d;
    }
  }
  return best;
}

// Asks the project rather than the copy in matrix, which changes only when refreshLayerMatrix()
// runs.
bool PhysicsWorld::Impl::layerAllowed(const ColliderRec& a, const ColliderRec& b) const {
  return project().collide(a.collider->object().layer(), b.collider->object().layer());
}

// Colliders of one body do not overlap each other, so a sensor stays silent about the body it sits
// on. Two colliders without a body count only if one of them is a CharacterController.
bool PhysicsWorld::Impl::triggerPairAllowed(const ColliderRec& t, const ColliderRec& o) const {
  if (&t == &o || o.collider->isEmpty() || t.collider->isEmpty()) return false;
  if (t.owner && t.owner == o.owner) return false;
  if (!t.owner && !o.owner && !t.isCapsule && !o.isCapsule) return false;
  return layerAllowed(t, o);
}

}  // namespace eng

namespace eng::detail {

// Sets by hand the flag that step() raises around the simulation; while it is on, the asserts in
// addBody and removeBody fail.
void PhysicsWorldInternals::holdSimulating(PhysicsWorld& w, bool on) { w.impl_->stepping = on; }

// Parked bodies have left the world and are not counted.
int PhysicsWorldInternals::simulatedBodies(PhysicsWorld& w) {
  return static_cast<int>(std::count_if(w.impl_->bodies.begin(), w.impl_->bodies.end(),
                                        [](const auto& b) { return b->inWorld; }));
}

}  // namespace eng::detail
