#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace eng {

using detail::BodyRec;
using detail::ColliderRec;

namespace {

// Bullet shapes keep a collision margin; small shapes get a proportionally small one.
constexpr float kDefaultMargin = 0.04f;

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ShapeKind::Box:
      return a.size == b.size;
    case ShapeKind::Sphere:
      return a.radius == b.radius;
    case ShapeKind::Capsule:
      return a.radius == b.radius && a.height == b.height && a.axis == b.axis;
    case ShapeKind::Mesh:
      return a.triangles == b.triangles && a.meshVersion == b.meshVersion;
  }
  return false;
}

bool meshUsable(const ColliderShape& s) { return s.kind != ShapeKind::Mesh || (s.triangles && s.triangles->size() >= 3); }

// Builds the Bullet shape of a resolved world shape, in its own frame (centre and rotation).
void buildShape(ColliderRec& r, const ColliderShape& local, const WorldShape& ws, Vec3 scale, bool hull) {
  r.mesh.reset();
  switch (ws.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(detail::toBt(ws.halfExtents));
      const float smallest = std::min({ws.halfExtents.x, ws.halfExtents.y, ws.halfExtents.z});
      box->setMargin(std::min(kDefaultMargin, std::max(0.0f, smallest * 0.25f)));
      r.shape = std::move(box);
      break;
    }
    case ShapeKind::Sphere:
      r.shape = std::make_unique<btSphereShape>(ws.radius);
      break;
    case ShapeKind::Capsule:
      r.shape = std::make_unique<btCapsuleShape>(ws.radius, 2 * ws.halfSegment);
      break;
    case ShapeKind::Mesh: {
      const auto& tris = *local.triangles;
      if (hull) {
        auto h = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : tris) h->addPoint(detail::toBt(v * scale), false);
        h->recalcLocalAabb();
        r.shape = std::move(h);
      } else {
        r.mesh = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
          r.mesh->addTriangle(detail::toBt(tris[i] * scale), detail::toBt(tris[i + 1] * scale),
                              detail::toBt(tris[i + 2] * scale));
        r.shape = std::make_unique<btBvhTriangleMeshShape>(r.mesh.get(), true);
      }
      break;
    }
  }
  r.shape->setUserPointer(&r.tag);
}

// Pose of a child collider's shape frame relative to its body's object, from local transforms only,
// so that it stays bit-for-bit the same while the body moves.
btTransform childFrame(const ColliderRec& r, const BodyRec& b) {
  const Collider& c = *r.collider;
  const Transform* bodyT = &b.rb->transform();
  Vec3 p = c.center();
  Quat q = kIdentity;
  for (const Transform* t = &c.transform(); t && t != bodyT; t = t->parent()) {
    p = t->localRotation() * (t->localScale() * p) + t->localPosition();
    q = t->localRotation() * q;
  }
  p *= bodyT->lossyScale();
  if (r.builtShape.kind == ShapeKind::Capsule)
    q = q * mathx::fromToRotation(Vec3(0, 1, 0), Vec3(r.builtShape.axis == 0, r.builtShape.axis == 1, r.builtShape.axis == 2));
  return detail::toBt(p, q);
}

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Diagonal inertia of a solid of mass m about its own centre, in its own frame.
Vec3 shapeInertia(const WorldShape& ws, float m) {
  switch (ws.kind) {
    case ShapeKind::Box: {
      const Vec3 s = ws.halfExtents * 2.0f;
      return Vec3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y) * (m / 12.0f);
    }
    case ShapeKind::Sphere:
      return Vec3(0.4f * m * ws.radius * ws.radius);
    case ShapeKind::Capsule: {
      // A cylinder of the full length is close enough for a body's response.
      const float r = ws.radius, h = 2 * (ws.halfSegment + ws.radius);
      const float across = m * (3 * r * r + h * h) / 12.0f;
      return Vec3(across, 0.5f * m * r * r, across);
    }
    case ShapeKind::Mesh:
      break;
  }
  return Vec3(0.4f * m * 0.25f);
}

}  // namespace

void PhysicsWorld::Impl::syncColliderStructure(ColliderRec& r) {
  Collider& c = *r.collider;
  BodyRec* owner = r.isCapsule ? nullptr : nearestBody(c);
  const ColliderShape sh = c.shape();
  // The pose is read only for a rebuild; whether one is due needs the scale alone.
  const Vec3 scale = c.shapeScale();
  const bool trigger = !r.isCapsule && c.isTrigger();
  const bool empty = c.isEmpty() || !meshUsable(sh);
  using Mode = ColliderRec::Mode;
  const Mode want = empty ? Mode::Out : (trigger || r.isCapsule || !owner) ? Mode::Standalone : Mode::Child;
  const bool hull = want == Mode::Child && sh.kind == ShapeKind::Mesh && !owner->rb->isKinematic();
  const bool shapeSame = r.built && r.shape && sameShape(sh, r.builtShape) && scale == r.builtScale &&
                         hull == r.builtHull;
  if (r.built && want == r.mode && owner == r.owner && trigger == r.builtTrigger && (shapeSame || want == Mode::Out))
    return;
  const ShapePose pose = c.shapePose();

  // Tear down what was there.
  if (r.mode == Mode::Child) detail::detachChild(r);
  if (r.object) {
    world->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  if (r.owner != owner) {
    if (r.owner) --r.owner->ownedColliders;
    if (owner) ++owner->ownedColliders;
    r.owner = owner;
  }
  r.mode = want;
  r.builtTrigger = trigger;
  r.builtLayer = c.object().layer();
  r.built = true;
  r.lastMatrix = Mat4(0);
  r.lastVersion = ColliderRec::kNoVersion;
  if (want == Mode::Out) {
    r.shape.reset();
    r.mesh.reset();
    r.builtShape = sh;
    r.builtScale = pose.scale;
    return;
  }
  if (!shapeSame) buildShape(r, sh, WorldShape::resolve(sh, pose), glm::abs(pose.scale), hull);
  r.builtShape = sh;
  r.builtScale = pose.scale;
  r.builtHull = hull;

  if (want == Mode::Child) {
    r.childIndex = static_cast<int>(owner->children.size());
    owner->children.push_back(&r);
    owner->markStructureDirty();
    return;
  }
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserPointer(&r.tag);
  int flags = 0;
  if (r.isCapsule) {
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    r.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setActivationState(ISLAND_SLEEPING);
  }
  r.object->setCollisionFlags(flags);
  const WorldShape ws = WorldShape::resolve(sh, pose);
  r.frame = detail::toBt(ws.center, ws.rotation);
  r.object->setWorldTransform(r.frame);
  r.object->setInterpolationWorldTransform(r.frame);
  int group, mask;
  filterBits(r, group, mask);
  world->addCollisionObject(r.object.get(), group, mask);
  r.lastVersion = c.transform().worldVersion();
  r.lastMatrix = c.transform().localToWorld();
}

bool PhysicsWorld::Impl::structureMayDiffer(const ColliderRec& r) const {
  if (!r.built || r.mode == ColliderRec::Mode::Out) return true;
  if (r.owner && r.owner->structureDirty) return true;
  const Collider& c = *r.collider;
  // A moved collider may have been scaled; a still one keeps its scale.
  if (c.transform().worldVersion() != r.lastVersion && c.transform().localToWorld() != r.lastMatrix) return true;
  if (!r.isCapsule && c.isTrigger() != r.builtTrigger) return true;
  const ColliderShape sh = c.shape();
  return c.isEmpty() || !meshUsable(sh) || !sameShape(sh, r.builtShape);
}

void PhysicsWorld::Impl::syncColliderPose(ColliderRec& r) {
  if (r.mode == ColliderRec::Mode::Out) return;
  // Pairs were filtered by layer when they formed: a new layer needs the proxy re-inserted.
  if (const int layer = r.collider->object().layer(); layer != r.builtLayer) {
    r.builtLayer = layer;
    if (r.object) {
      btBroadphaseProxy* p = r.object->getBroadphaseHandle();
      filterBits(r, p->m_collisionFilterGroup, p->m_collisionFilterMask);
      world->refreshBroadphaseProxy(r.object.get());
    }
    if (r.mode == ColliderRec::Mode::Child && r.owner->inWorld) {
      btBroadphaseProxy* p = r.owner->body->getBroadphaseHandle();
      filterBits(*r.owner, p->m_collisionFilterGroup, p->m_collisionFilterMask);
      world->refreshBroadphaseProxy(r.owner->body.get());
    }
  }
  // An unchanged world version is an unchanged matrix: no need to read and compare it.
  const Transform& t = r.collider->transform();
  const std::uint32_t version = t.worldVersion();
  if (version == r.lastVersion) return;
  r.lastVersion = version;
  const Mat4& m = t.localToWorld();
  if (m == r.lastMatrix) return;
  r.lastMatrix = m;
  if (r.mode == ColliderRec::Mode::Child) {
    BodyRec& b = *r.owner;
    const btTransform f = childFrame(r, b);
    if (f == r.frame) return;
    r.frame = f;
    if (r.childIndex >= 0 && r.childIndex < b.compound->getNumChildShapes()) {
      b.compound->updateChildTransform(r.childIndex, btTransform(btQuaternion::getIdentity(), detail::toBt(-b.com)) * f,
                                       true);
      if (b.inWorld) world->updateSingleAabb(b.body.get());
    }
    return;
  }
  const ShapePose pose = r.collider->shapePose();
  if (pose.scale != r.builtScale) {
    r.built = false;
    syncColliderStructure(r);
    return;
  }
  if (!mathx::finite(pose.position) || !mathx::finite(pose.rotation)) return;
  const WorldShape ws = WorldShape::resolve(r.builtShape, pose);
  r.frame = detail::toBt(ws.center, ws.rotation);
  r.object->setWorldTransform(r.frame);
  r.object->setInterpolationWorldTransform(r.frame);
  world->updateSingleAabb(r.object.get());
}

void PhysicsWorld::Impl::rebuildBody(BodyRec& b) {
  RigidBody& rb = *b.rb;
  // A kinematic body without colliders that no dynamic body hangs from takes no part in the
  // simulation: it waits outside the world (a living zombie's bones).
  const bool parks = rb.isKinematic() && b.children.empty() && !b.anchorsDynamic;
  // Another body that nothing could meet (no collider) has no pairs and no contact state, so it
  // is rebuilt where it stands in the world rather than taken out and back.
  const bool inPlace = !parks && b.inWorld && detail::LayerBroadphase::meetsNothing(b.body->getBroadphaseHandle());
  if (!inPlace) removeBodyFromWorld(b);
  b.depth = depthOf(rb.transform());

  std::sort(b.children.begin(), b.children.end(), [](const ColliderRec* x, const ColliderRec* y) {
    return x->collider->creationIndex() < y->collider->creationIndex();
  });
  // Centre of mass: volume-weighted centre of the solid shapes (their frame origins).
  std::vector<WorldShape> shapes;
  Vec3 com{0};
  float volume = 0;
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderRec& c = *b.children[i];
    c.childIndex = static_cast<int>(i);
    c.frame = childFrame(c, b);
    shapes.push_back(WorldShape::resolve(c.builtShape, c.collider->shapePose()));
    const float v = shapes.back().volume();
    com += detail::toVec(c.frame.getOrigin()) * v;
    volume += v;
  }
  b.com = volume > 0 ? com / volume : Vec3(0);

  // A compound that was never filled is filled as it is: it is the same as a new one, and the
  // bones of a blast's dead each made one. (Nothing holds contact state on an empty compound: a
  // body without colliders meets nothing.)
  if (b.compound->getUpdateRevision() != b.emptyCompoundRevision) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    b.emptyCompoundRevision = b.compound->getUpdateRevision();
  }
  const btTransform shift(btQuaternion::getIdentity(), detail::toBt(-b.com));
  btVector3 inertia(0, 0, 0);
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderRec& c = *b.children[i];
    const btTransform local = shift * c.frame;
    b.compound->addChildShape(local, c.shape.get());
    // Parallel axes, keeping the diagonal: enough for believable tumbling.
    const float m = volume > 0 ? rb.mass() * shapes[i].volume() / volume : rb.mass() / b.children.size();
    const btMatrix3x3 rot(local.getRotation());
    const btVector3 own = detail::toBt(shapeInertia(shapes[i], m));
    const btVector3 d = local.getOrigin();
    for (int a = 0; a < 3; ++a) {
      btScalar sum = 0;
      for (int k = 0; k < 3; ++k) sum += rot[a][k] * rot[a][k] * own[k];
      inertia[a] += sum + m * (d.length2() - d[a] * d[a]);
    }
  }
  if (b.children.empty() || inertia.fuzzyZero()) inertia = btVector3(1, 1, 1) * (0.4f * rb.mass() * 0.25f);

  btRigidBody& body = *b.body;
  body.setCollisionShape(b.compound.get());
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  // setMassProps marks a massless body static, so the flags are set after it.
  if (rb.isKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const bool wasKinematic = b.addedDynamic == false && b.poseKnown;
    body.setMassProps(rb.mass(), inertia);
    body.setCollisionFlags(flags);
    if (wasKinematic) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.clearForces();
  body.updateInertiaTensor();
  body.setDamping(1.0f - std::exp(-rb.drag()), 1.0f - std::exp(-rb.angularDrag()));
  const unsigned fz = rb.constraints();
  body.setLinearFactor(btVector3((fz & Freeze::PositionX) ? 0 : 1, (fz & Freeze::PositionY) ? 0 : 1,
                                 (fz & Freeze::PositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3((fz & Freeze::RotationX) ? 0 : 1, (fz & Freeze::RotationY) ? 0 : 1,
                                  (fz & Freeze::RotationZ) ? 0 : 1));
  // Frozen axes stop at once rather than keeping the motion they had.
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  if (rb.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  if (rb.collisionDetection() == CollisionDetection::Continuous && !shapes.empty()) {
    float smallest = std::numeric_limits<float>::max();
    for (const WorldShape& s : shapes) {
      const Vec3 e = s.bounds().extents;
      smallest = std::min({smallest, e.x, e.y, e.z});
    }
    // Read by clampSweptMotion (Bullet itself sweeps only convex bodies, and ours are compounds).
    body.setCcdMotionThreshold(std::max(smallest, 1e-3f));
    body.setCcdSweptSphereRadius(std::max(smallest * 0.8f, 1e-3f));
  } else {
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }
  const Vec3 p = rb.transform().position();
  const Quat q = rb.transform().rotation();
  if (mathx::finite(p) && mathx::finite(q)) {
    const btTransform t = bodyTransformFor(b, p, q);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    b.lastPos = p;
    b.lastRot = q;
    b.poseKnown = true;
    b.poseStale = false;
  }
  if (parks) {
    park(b);
  } else if (inPlace) {
    // Bullet keeps kinematic and dynamic bodies in one list, so only the proxy changes: it takes
    // the new colliders' layers (entering their tree and finding its pairs there).
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    filterBits(b, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
    world->refreshBroadphaseProxy(&body);
    b.addedDynamic = !rb.isKinematic();
  } else {
    addBodyToWorld(b);
  }
  if (rb.useGravity() && !rb.isKinematic()) body.setGravity(world->getGravity());
  b.structureDirty = false;
  jointsDirty = true;
}

void PhysicsWorld::Impl::syncBodyPose(BodyRec& b, bool evenIfLeftOut) {
  if (b.structureDirty) return;  // the rebuild takes the pose
  if (!evenIfLeftOut && b.parked) {
    b.poseStale = true;
    return;
  }
  const Vec3 p = b.rb->transform().position();
  const Quat q = b.rb->transform().rotation();
  if (b.poseKnown && p == b.lastPos && q == b.lastRot) return;
  if (!mathx::finite(p) || !mathx::finite(q)) {
    if (!b.badPoseLogged)
      log::errorf("RigidBody on \"{}\": its transform is not finite; the body stays where it was",
                  b.rb->object().name);
    b.badPoseLogged = true;
    return;
  }
  b.badPoseLogged = false;
  const btTransform t = bodyTransformFor(b, p, q);
  b.body->setWorldTransform(t);
  // A kinematic body keeps its previous step pose so that Bullet derives its velocity from the move.
  if (!b.rb->isKinematic()) {
    b.body->setInterpolationWorldTransform(t);
    b.body->activate(true);
  }
  if (b.inWorld) world->updateSingleAabb(b.body.get());
  b.lastPos = p;
  b.lastRot = q;
  b.poseKnown = true;
}

void PhysicsWorld::Impl::freshenPose(BodyRec& b) {
  if (!b.poseStale) return;
  b.poseStale = false;
  syncBodyPose(b, true);
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());  // a teleport: no derived motion
}

void PhysicsWorld::Impl::collectOwnColliders(const BodyRec& b, const Transform& t, int& owned) {
  const SceneObject& o = t.object();
  if (!o.activeInHierarchy()) return;
  // Below another body its colliders are that body's (nearestBody stops there first).
  if (&t != &b.rb->transform() && bodyByTransform.contains(&t)) return;
  for (Collider* c : o.componentsOfType<Collider>())
    if (ColliderRec* r = c->physicsRecord()) {
      ownColliders.push_back(r);
      owned += r->owner == &b;
    }
  for (const Transform* child : t.children()) collectOwnColliders(b, *child, owned);
}

void PhysicsWorld::Impl::prepareBody(BodyRec& b) {
  if (!structureDirty && !b.structureDirty) return;
  // Only this body's own shape matters to a push: the colliders on its object and below it are
  // brought up to date and the body rebuilt, and the rest of the world waits for the next full
  // sync. A blast that lets go of many ragdoll bones at once costs one body each, not one world.
  // The walk stops at the bodies below (a ragdoll's next bones) unless one of this body's
  // colliders has moved under one of them since it was built.
  ownColliders.clear();
  int owned = 0;
  collectOwnColliders(b, b.rb->transform(), owned);
  if (owned == b.ownedColliders) {
    for (ColliderRec* r : ownColliders)
      if (r->owner == &b || nearestBody(*r->collider) == &b) syncColliderStructure(*r);
  } else {
    for (Collider* c : b.rb->object().getComponentsInChildren<Collider>(false)) {
      ColliderRec* r = c->physicsRecord();
      if (r && (r->owner == &b || nearestBody(*c) == &b)) syncColliderStructure(*r);
    }
  }
  if (b.structureDirty) rebuildBody(b);
}

void PhysicsWorld::Impl::sync(bool forStep) {
  const std::uint64_t changes = Transform::changeCount();
  // Queries sync first; with nothing moved or rebuilt since the last sync that is free.
  if (!forStep && !structureDirty && !bodiesDirty && changes == syncedChangeCount) return;
  refreshLayerMatrix();
  // Shapes, trigger flags and memberships: every step (sizes change without moving), and on
  // demand between steps once something was added, removed or re-parented. Only a join, a leave
  // or a re-parent can give a collider another body, so without one the colliders whose own
  // fields, pose and body are as they were are left alone.
  if (forStep || structureDirty) {
    const std::uint64_t hierarchy = Transform::hierarchyChangeCount();
    const bool all = structureDirty || hierarchy != syncedHierarchyCount;
    for (std::size_t i = 0; i < colliders.size(); ++i)
      if (all || structureMayDiffer(*colliders[i])) syncColliderStructure(*colliders[i]);
    structureDirty = false;
    syncedHierarchyCount = hierarchy;
  }
  if (bodiesDirty)
    for (auto& b : bodies)
      if (b->structureDirty) rebuildBody(*b);
  bodiesDirty = false;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (!parkedAt(i)) syncBodyPose(*bodies[i]);
  for (auto& c : colliders) syncColliderPose(*c);
  syncedChangeCount = Transform::changeCount();
}

void PhysicsWorld::Impl::writeBack() {
  std::vector<BodyRec*>& moving = movingBodies;
  moving.clear();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodyRec* b = bodies[i].get();
    if (!parkedAt(i) && b->inWorld && !b->rb->isKinematic() && b->body->isActive()) moving.push_back(b);
  }
  std::sort(moving.begin(), moving.end(), [](const BodyRec* x, const BodyRec* y) {
    return x->depth != y->depth ? x->depth < y->depth : x->rb->creationIndex_ < y->rb->creationIndex_;
  });
  for (BodyRec* b : moving) {
    Vec3 p;
    Quat q;
    bodyObjectPose(*b, p, q);
    if (!mathx::finite(p) || !mathx::finite(q)) {
      log::errorf("RigidBody on \"{}\": the simulation produced a non-finite pose; the body stays where it was",
                  b->rb->object().name);
      const btTransform t = bodyTransformFor(*b, b->lastPos, b->lastRot);
      b->body->setWorldTransform(t);
      b->body->setInterpolationWorldTransform(t);
      b->body->setLinearVelocity(btVector3(0, 0, 0));
      b->body->setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    if (p == b->lastPos && q == b->lastRot) continue;
    Transform& t = b->rb->transform();
    t.setPositionAndRotation(p, glm::normalize(q));
    b->lastPos = t.position();
    b->lastRot = t.rotation();
  }
}

}  // namespace eng
