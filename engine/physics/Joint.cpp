/*
 * Adds a joint to the current physics world when enabled and takes it out through its own record
 * when it is disabled, destroyed or torn down. The rest pose is taken on load if asked for, or by
 * a direct call.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace eng {

Joint::~Joint() {
  if (rec_) rec_->world->removeJoint(*this, detail::Leave::Teardown);
}

RigidBody* Joint::body() const {
  RigidBody* rb = object().getComponent<RigidBody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Joint::fields(FieldVisitor& v) {
  v("connectedBody", connectedBody);
  v("anchor", anchor);
  v("enableCollision", enableCollision);
  v("limitsFromRestPose", limitsFromRestPose);
}

bool Joint::keepRestPose() {
  RigidBody* other = connectedBody.get();
  // Returns before touching rest_, so a pose kept earlier survives a failed call.
  if (!other) return false;
  // Maps the joint object's space into the connected body's. With unrotated, unscaled objects at
  // heights 1 and 3, the result is a shift of 2 upwards.
  rest_ = other->transform().worldToLocal() * transform().localToWorld();
  hasRest_ = true;
  return true;
}

void Joint::onLoaded() {
  if (limitsFromRestPose && !keepRestPose())
    log::warnf("Joint on \"{}\": limitsFromRestPose needs a connected body", object().name);
}

void Joint::settingsKey(std::vector<float>& out) const {
  out.push_back(anchor.x);
  out.push_back(anchor.y);
  out.push_back(anchor.z);
  out.push_back(enableCollision ? 1.0f : 0.0f);
  out.push_back(hasRest_ ? 1.0f : 0.0f);
}

void Joint::onEnabled() {
  if (PhysicsWorld* w = PhysicsWorld::current()) detail::PhysicsWorldInternals::impl(*w).addJoint(*this);
}

void Joint::onDisabled() {
  if (rec_) rec_->world->removeJoint(*this, detail::Leave::Disabled);
}

void Joint::onDestroyed() {
  if (rec_) rec_->world->removeJoint(*this, detail::Leave::Destroyed);
}

}  // namespace eng
