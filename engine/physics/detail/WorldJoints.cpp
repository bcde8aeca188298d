#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace eng {

using detail::BodyRec;
using detail::JointRec;

namespace {

// Solver settings that hold locked axes firmly rather than springily.
constexpr float kStopErp = 0.8f;
constexpr float kStopCfm = 0.0f;

BodyRec* recOf(RigidBody* rb) { return rb && rb->isActiveAndEnabled() ? rb->physicsRecord() : nullptr; }

void limitsOf(JointMotion m, float limit, btScalar& lo, btScalar& hi) {
  switch (m) {
    case JointMotion::Locked:
      lo = hi = 0;
      break;
    case JointMotion::Limited:
      lo = -std::abs(limit);
      hi = std::abs(limit);
      break;
    case JointMotion::Free:
      lo = 1;
      hi = -1;  // lower above upper: no limit
      break;
  }
}

bool allLocked(const ConfigurableJoint& j) {
  for (JointMotion m : {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion})
    if (m != JointMotion::Locked) return false;
  return true;
}

}  // namespace

void PhysicsWorld::Impl::dropJoint(JointRec& j) {
  if (j.constraint) {
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  if (j.a) --j.a->joints;
  if (j.b) --j.b->joints;
  j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::syncJoints() {
  thread_local std::vector<float> key;  // every step: keep the storage
  // Returns false when the joint is idle: a parked body on it leaves nothing to simulate, and
  // only a change of bodies (which walks every joint again) can alter that.
  auto visit = [&](JointRec& j) {
    Joint& jt = *j.joint;
    // The first rigid body of the object changes only when a body joins, leaves or is being
    // destroyed, so the component list is searched again only then.
    if (j.ownBodyVersion != bodySetVersion || (j.ownBody && j.ownBody->destroyRequested())) {
      j.ownBody = jt.object().getComponent<RigidBody>();
      j.ownBodyVersion = bodySetVersion;
    }
    BodyRec* a = recOf(j.ownBody);
    // A connected body that was set but is gone or inactive leaves the joint idle; never set
    // means the joint holds on to the world.
    const bool connectedSet = jt.connectedBody.rawUnchecked() != nullptr;
    BodyRec* b = connectedSet ? recOf(jt.connectedBody.get()) : nullptr;
    key.clear();
    jt.settingsKey(key);
    if (!a) {
      if (!j.warned) log::warnf("Joint on \"{}\" needs a RigidBody on the same object", jt.object().name);
      j.warned = true;
      dropJoint(j);
      return true;
    }
    j.warned = false;
    if (j.constraint && (a != j.a || b != j.b || key != j.key)) dropJoint(j);
    if (j.constraint || (connectedSet && !b) || a == b) return true;
    if (a->parked || (b && b->parked)) {
      // A parked body enters the world only to hold a dynamic one; between it and the world, a
      // kinematic body or another parked one the joint would do nothing.
      BodyRec* other = a->parked ? b : a;
      BodyRec* self = a->parked ? a : b;
      if (!other || other->parked || !other->inWorld || !other->addedDynamic) return false;
      addBodyToWorld(*self);
      self->anchorsDynamic = true;
      freshenPose(*self);
    }
    if (!a->inWorld || (b && !b->inWorld)) return true;
    j.a = a;
    j.b = b;
    ++a->joints;
    if (b) ++b->joints;
    j.key = key;
    buildJoint(j);
    return true;
  };
  if (jointsDirty) {
    jointsDirty = false;
    liveJoints.clear();
    for (auto& jp : joints)
      if (visit(*jp)) liveJoints.push_back(jp.get());
  } else {
    for (JointRec* j : liveJoints) visit(*j);
  }
  // A kinematic body tied to a dynamic one anchors its solve, so its pose is kept up to date.
  for (JointRec* jp : liveJoints) {
    JointRec& j = *jp;
    if (!j.constraint || !j.b) continue;
    for (auto [self, other] : {std::pair{j.a, j.b}, std::pair{j.b, j.a}})
      if (!self->addedDynamic && other->addedDynamic && !self->anchorsDynamic) {
        self->anchorsDynamic = true;
        freshenPose(*self);
      }
  }
}

void PhysicsWorld::Impl::buildJoint(JointRec& j) {
  Joint& jt = *j.joint;
  // The frames are taken from both bodies' poses as they are now.
  freshenPose(*j.a);
  if (j.b) freshenPose(*j.b);
  btRigidBody& ra = *j.a->body;
  btRigidBody& rbB = j.b ? *j.b->body : btTypedConstraint::getFixedBody();
  Vec3 anchorWorld = jt.transform().transformPoint(jt.anchor);
  Quat frameRot = jt.transform().rotation();
  // The connected body's frame is where the joint's would be if the object sat in its rest pose.
  Vec3 anchorWorldB = anchorWorld;
  Quat frameRotB = frameRot;
  if (const Mat4* rest = jt.restPose(); rest && j.b) {
    const Mat4 atRest = jt.connectedBody.get()->transform().localToWorld() * *rest;
    anchorWorldB = Vec3(atRest * Vec4(jt.anchor, 1));
    frameRotB = glm::normalize(glm::quat_cast(glm::mat3(glm::normalize(Vec3(atRest[0])), glm::normalize(Vec3(atRest[1])),
                                                        glm::normalize(Vec3(atRest[2])))));
  }
  Quat axisTurn(1, 0, 0, 0);
  if (auto* cone = dynamic_cast<ConeTwistJoint*>(&jt))
    axisTurn = mathx::fromToRotation(Vec3(1, 0, 0), mathx::normalizeSafe(cone->axis) == Vec3(0)
                                                          ? Vec3(1, 0, 0)
                                                          : mathx::normalizeSafe(cone->axis));
  const btTransform atAnchor = detail::toBt(anchorWorld, frameRot * axisTurn);
  const btTransform atAnchorB = detail::toBt(anchorWorldB, frameRotB * axisTurn);
  j.frameA = ra.getWorldTransform().inverse() * atAnchor;
  j.frameB = j.b ? rbB.getWorldTransform().inverse() * atAnchorB : atAnchor;
  j.project = false;

  if (auto* cfg = dynamic_cast<ConfigurableJoint*>(&jt)) {
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rbB, j.frameA, j.frameB, RO_XYZ);
    btVector3 lo, hi;
    limitsOf(cfg->xMotion, cfg->linearLimit, lo[0], hi[0]);
    limitsOf(cfg->yMotion, cfg->linearLimit, lo[1], hi[1]);
    limitsOf(cfg->zMotion, cfg->linearLimit, lo[2], hi[2]);
    c->setLinearLowerLimit(lo);
    c->setLinearUpperLimit(hi);
    const float ang = cfg->angularLimit * mathx::kDeg2Rad;
    limitsOf(cfg->angularXMotion, ang, lo[0], hi[0]);
    limitsOf(cfg->angularYMotion, ang, lo[1], hi[1]);
    limitsOf(cfg->angularZMotion, ang, lo[2], hi[2]);
    c->setAngularLowerLimit(lo);
    c->setAngularUpperLimit(hi);
    for (int axis = 0; axis < 6; ++axis) {
      c->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, axis);
      c->setParam(BT_CONSTRAINT_STOP_CFM, kStopCfm, axis);
    }
    j.project = cfg->projectionMode == JointProjection::PositionAndRotation && allLocked(*cfg);
    j.projectDistance = std::max(0.0f, cfg->projectionDistance);
    j.projectAngleRad = std::max(0.0f, cfg->projectionAngle) * mathx::kDeg2Rad;
    j.constraint = std::move(c);
  } else if (auto* cone = dynamic_cast<ConeTwistJoint*>(&jt)) {
    auto c = std::make_unique<btConeTwistConstraint>(ra, rbB, j.frameA, j.frameB);
    c->setLimit(cone->swingLimit1 * mathx::kDeg2Rad, cone->swingLimit2 * mathx::kDeg2Rad,
                cone->twistLimit * mathx::kDeg2Rad);
    j.constraint = std::move(c);
  } else {
    return;
  }
  world->addConstraint(j.constraint.get(), !jt.enableCollision);
}

void PhysicsWorld::Impl::projectJoints() {
  for (JointRec* jp : liveJoints) {
    JointRec& j = *jp;
    if (!j.constraint || !j.project) continue;
    btRigidBody& ra = *j.a->body;
    btRigidBody* rb = j.b ? j.b->body.get() : nullptr;
    const btTransform fa = ra.getWorldTransform() * j.frameA;
    const btTransform fb = rb ? rb->getWorldTransform() * j.frameB : j.frameB;
    const float dist = (fa.getOrigin() - fb.getOrigin()).length();
    const float angle = std::abs(fa.getRotation().angleShortestPath(fb.getRotation()));
    if (dist <= j.projectDistance && angle <= j.projectAngleRad) continue;
    // Snap the moving side onto the joint and give it the other side's motion.
    const bool moveB = rb && !j.b->rb->isKinematic();
    btRigidBody& mover = moveB ? *rb : ra;
    const btRigidBody* anchorBody = moveB ? &ra : rb;
    if (mover.isStaticOrKinematicObject()) continue;
    const btTransform target = moveB ? fa * j.frameB.inverse() : fb * j.frameA.inverse();
    mover.setWorldTransform(target);
    mover.setInterpolationWorldTransform(target);
    if (anchorBody) {
      mover.setLinearVelocity(anchorBody->getVelocityInLocalPoint(target.getOrigin() -
                                                                  anchorBody->getCenterOfMassPosition()));
      mover.setAngularVelocity(anchorBody->getAngularVelocity());
    } else {
      mover.setLinearVelocity(btVector3(0, 0, 0));
      mover.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
}

}  // namespace eng
