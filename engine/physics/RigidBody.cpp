/*
 * Keeps a body's settings on the component and mirrors them into a Bullet body through a record
 * that exists only while a world holds it. Enabling adds the body to the current world; disabling,
 * destroying or destructing removes it. Without a record the settings and transform still change,
 * while forces and velocities do nothing. Drag, velocity and force go straight to Bullet, whereas
 * mass, kinematic, gravity, detection and freeze changes mark the record for a rebuild. Force
 * calls therefore prepare the body before they push it.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {

// Atomic, so bodies constructed on different threads still get distinct indices.
std::atomic<std::uint64_t> gNextBody{1};
// Bullet takes a mass of 0 to mean an immovable body, so the lower bound stays above zero:
// setMass(0) stores 1e-7.
constexpr float kMinMass = 1e-7f;
constexpr float kMaxMass = 1e9f;

bool finiteOrLog(const RigidBody& rb, Vec3 v, const char* what) {
  if (mathx::finite(v)) return true;
  log::errorf("RigidBody on \"{}\": rejected a non-finite {}", rb.object().name, what);
  return false;
}

// Gives nullptr for a body that is in no world, not built yet or kinematic, which turns the
// callers into no-ops.
btRigidBody* dynamicBody(detail::BodyRec* rec) {
  if (!rec || !rec->body || rec->rb->isKinematic()) return nullptr;
  return rec->body.get();
}

// Bullet damping is the fraction of velocity lost per second; drag is a decay rate.
float dampingOf(float drag) { return 1.0f - std::exp(-std::max(0.0f, drag)); }

}  // namespace

RigidBody::RigidBody() : creationIndex_(gNextBody++) {}

RigidBody::~RigidBody() {
  if (rec_) rec_->world->removeBody(*this, detail::Leave::Teardown);
}

void RigidBody::setMass(float kg) {
  if (!std::isfinite(kg)) {
    log::errorf("RigidBody on \"{}\": rejected a non-finite mass", object().name);
    return;
  }
  mass_ = std::clamp(kg, kMinMass, kMaxMass);
  if (rec_) rec_->markStructureDirty();
}

void RigidBody::setKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  if (rec_) rec_->markStructureDirty();
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  if (rec_) rec_->markStructureDirty();
}

void RigidBody::setDrag(float d) {
  // A NaN also ends up as 0, because std::max returns its first argument when the comparison is
  // false.
  drag_ = std::max(0.0f, d);
  // Bullet sets both dampings in one call, so the unchanged one is passed again. A drag of 1
  // becomes a damping of 1 - exp(-1), about 0.63.
  if (rec_ && rec_->body) rec_->body->setDamping(dampingOf(drag_), dampingOf(angularDrag_));
}

void RigidBody::setAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  if (rec_ && rec_->body) rec_->body->setDamping(dampingOf(drag_), dampingOf(angularDrag_));
}

void RigidBody::setCollisionDetection(CollisionDetection d) {
  detection_ = d;
  if (rec_) rec_->markStructureDirty();
}

void RigidBody::setConstraints(unsigned freezeBits) {
  constraints_ = static_cast<int>(freezeBits & Freeze::All);
  if (rec_) rec_->markStructureDirty();
}

void RigidBody::setFreezeRotation(bool on) {
  // Position bits survive either way: with PositionY (2) set, freezing gives 2 | 56 = 58 and
  // freeing gives 2 again.
  setConstraints(on ? (constraints() | Freeze::Rotation) : (constraints() & ~Freeze::Rotation));
}

Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }

void RigidBody::setPosition(Vec3 p) {
  if (!finiteOrLog(*this, p, "position")) return;
  transform().setPosition(p);
  if (rec_) rec_->world->syncBodyPose(*rec_);
  // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and its
  // current pose. Closing the gap keeps a teleport from counting as motion.
  if (rec_ && rec_->body) rec_->body->setInterpolationWorldTransform(rec_->body->getWorldTransform());
}

void RigidBody::setRotation(const Quat& q) {
  if (!mathx::finite(q)) {
    log::errorf("RigidBody on \"{}\": rejected a non-finite rotation", object().name);
    return;
  }
  transform().setRotation(q);
  if (rec_) rec_->world->syncBodyPose(*rec_);
  if (rec_ && rec_->body) rec_->body->setInterpolationWorldTransform(rec_->body->getWorldTransform());
}

void RigidBody::movePosition(Vec3 p) {
  if (!isKinematic_) {
    setPosition(p);
    return;
  }
  if (!finiteOrLog(*this, p, "position")) return;
  // Unlike setPosition, this leaves the simulation's pose alone, so the next step can see the
  // distance as motion and push what is in the way.
  transform().setPosition(p);
}

void RigidBody::moveRotation(const Quat& q) {
  if (!isKinematic_) {
    setRotation(q);
    return;
  }
  if (!mathx::finite(q)) {
    log::errorf("RigidBody on \"{}\": rejected a non-finite rotation", object().name);
    return;
  }
  transform().setRotation(q);
}

Vec3 RigidBody::velocity() const {
  return rec_ && rec_->body ? detail::toVec(rec_->body->getLinearVelocity()) : Vec3(0);
}

void RigidBody::setVelocity(Vec3 v) {
  if (!finiteOrLog(*this, v, "velocity")) return;
  if (btRigidBody* b = dynamicBody(rec_)) {
    // Bullet's setter does not apply the factor itself. With a factor of (1, 0, 1), a velocity of
    // (3, 4, 0) becomes (3, 0, 0).
    b->setLinearVelocity(detail::toBt(v) * b->getLinearFactor());
    b->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  return rec_ && rec_->body ? detail::toVec(rec_->body->getAngularVelocity()) : Vec3(0);
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (!finiteOrLog(*this, w, "angular velocity")) return;
  if (btRigidBody* b = dynamicBody(rec_)) {
    b->setAngularVelocity(detail::toBt(w) * b->getAngularFactor());
    b->activate(true);
  }
}

Vec3 RigidBody::worldCenterOfMass() const {
  // A stale pose means Bullet's copy lags behind the transform, so this test must come before the
  // one that reads Bullet.
  if (rec_ && rec_->poseStale) return transform().position() + transform().rotation() * rec_->com;
  if (rec_ && rec_->body) return detail::toVec(rec_->body->getCenterOfMassPosition());
  return position();
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
  if (!finiteOrLog(*this, force, "force")) return;
  btRigidBody* b = dynamicBody(rec_);
  if (!b) return;
  rec_->world->prepareBody(*rec_);
  const btVector3 f = detail::toBt(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again, which cancels this factor: 2 m/s^2 on 5 kg is applied as
      // 10 N.
      b->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b->applyCentralImpulse(f * mass_);
      break;
  }
  b->activate(true);
}

namespace {

// A force at a world point of a prepared body.
void applyForceAt(btRigidBody& b, float mass, Vec3 force, Vec3 point, ForceMode mode) {
  const btVector3 f = detail::toBt(force);
  // Bullet wants the lever arm from the centre of mass, not a world point: a centre at (0, 1, 0)
  // and a point at (0, 3, 0) give (0, 2, 0).
  const btVector3 rel = detail::toBt(point) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      b.applyForce(f * mass, rel);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(f * mass, rel);
      break;
  }
  b.activate(true);
}

}  // namespace

void RigidBody::addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
  if (!finiteOrLog(*this, force, "force") || !finiteOrLog(*this, point, "force position")) return;
  btRigidBody* b = dynamicBody(rec_);
  if (!b) return;
  rec_->world->prepareBody(*rec_);
  applyForceAt(*b, mass_, force, point, mode);
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
  if (!finiteOrLog(*this, torque, "torque")) return;
  btRigidBody* b = dynamicBody(rec_);
  if (!b) return;
  rec_->world->prepareBody(*rec_);
  const btVector3 t = detail::toBt(torque);
  // Acceleration and velocity change ignore the inertia: turn them into torque through it.
  auto throughInertia = [&](const btVector3& v) {
    // The inertia is stored per axis of the body's own frame, so the vector is turned into that
    // frame, scaled and turned back. An inertia of (1, 2, 3) and a local (0, 4, 0) give a torque
    // of (0, 8, 0).
    const btMatrix3x3& r = b->getWorldTransform().getBasis();
    const btVector3 local = r.transpose() * v;
    return r * (local * b->getLocalInertia());
  };
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      b->applyTorque(throughInertia(t));
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
      break;
  }
  b->activate(true);
}

void RigidBody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
      !mathx::finite(center)) {
    log::errorf("RigidBody on \"{}\": rejected a non-finite explosion", object().name);
    return;
  }
  btRigidBody* b = dynamicBody(rec_);
  if (!b) return;
  rec_->world->prepareBody(*rec_);
  // The blast reaches the body at the point of its solid colliders nearest to the centre.
  Vec3 hitPoint = worldCenterOfMass();
  // Starting from the centre of mass means a body without colliders is still pushed.
  float best = mathx::distance(hitPoint, center);
  for (const detail::ColliderRec* c : rec_->children) {
    if (c->collider->isEmpty()) continue;
    const Vec3 p = c->collider->closestPoint(center);
    const float d = mathx::distance(p, center);
    if (d < best) {
      best = d;
      hitPoint = p;
    }
  }
  if (radius > 0 && best > radius) return;
  // With force 100, radius 10 and a distance of 2.5 the strength is 75. A negative radius acts
  // like 0: no limit and no falloff.
  const float strength = radius > 0 ? force * (1.0f - best / radius) : force;
  // Only the direction uses the lowered centre; the distance above does not. A blast at the origin
  // with a modifier of 1 pushes a point at (1, 0, 0) upwards at 45 degrees.
  const Vec3 from = center - Vec3(0, upwardsModifier, 0);
  Vec3 dir = mathx::normalizeSafe(hitPoint - from);
  // The hit point can coincide with the lowered centre, which leaves no direction; the centre of
  // mass is tried next, then straight up.
  if (dir == Vec3(0)) dir = mathx::normalizeSafe(worldCenterOfMass() - from);
  if (dir == Vec3(0)) dir = kUp;
  // Prepared above: the push goes to the body without walking its colliders again (a blast's
  // ragdolls are many bodies, all waiting for a rebuild while the first of them is pushed).
  const Vec3 push = dir * strength;
  // Finite inputs can still overflow in the arithmetic above, so the results are checked too.
  if (!finiteOrLog(*this, push, "force") || !finiteOrLog(*this, hitPoint, "force position")) return;
  applyForceAt(*b, mass_, push, hitPoint, mode);
}

bool RigidBody::isSleeping() const {
  return rec_ && rec_->body && !isKinematic_ && rec_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
  if (rec_ && rec_->body) rec_->body->activate(true);
}

void RigidBody::sleep() {
  btRigidBody* b = dynamicBody(rec_);
  if (!b) return;
  // Motion and pending forces are cleared first, or the body would carry on with them when it
  // wakes.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->clearForces();
  b->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::fields(FieldVisitor& v) {
  v("mass", mass_);
  v("isKinematic", isKinematic_);
  v("useGravity", useGravity_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
  v("collisionDetection", detection_);
  v("constraints", constraints_);
  // The visitor can write the field directly, past setConstraints, so unknown bits are dropped
  // here.
  constraints_ = static_cast<int>(constraints() & Freeze::All);
}

void RigidBody::onEnabled() {
  if (PhysicsWorld* w = PhysicsWorld::current()) detail::PhysicsWorldInternals::impl(*w).addBody(*this);
}

void RigidBody::onDisabled() {
  if (rec_) rec_->world->removeBody(*this, detail::Leave::Disabled);
}

void RigidBody::onDestroyed() {
  if (rec_) rec_->world->removeBody(*this, detail::Leave::Destroyed);
}

}  // namespace eng
