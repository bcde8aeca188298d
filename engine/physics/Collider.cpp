/*
 * Ties a collider to the physics world over its component life: enabling adds it to the current
 * world, while disabling, destroying and destruction each remove it with their own leave reason.
 * Removal goes through the world held in the record, so it doesn't depend on which world is
 * current. World geometry is resolved again on each call from the local shape and the pose.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/data/Fields.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
std::atomic<std::uint64_t> gNextCollider{1};
}

Collider::Collider() : creationIndex_(gNextCollider++) {}

Collider::~Collider() {
  if (rec_) rec_->world->removeCollider(*this, detail::Leave::Teardown);
}

Bounds Collider::bounds() const { return worldShape().bounds(); }

RigidBody* Collider::attachedBody() const {
  if (!ridesBodies()) return nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const SceneObject& o = t->object();
    // Inactive objects and disabled bodies are stepped over and don't end the walk, so an enabled
    // body on an active ancestor is still found.
    if (!o.activeInHierarchy()) continue;
    if (RigidBody* rb = o.getComponent<RigidBody>(); rb && rb->enabled()) return rb;
  }
  return nullptr;
}

void Collider::appendWorldTriangles(std::vector<Vec3>& out) const {
  if (isEmpty()) return;
  worldShape().appendTriangles(out);
}

ShapePose Collider::shapePose() const {
  const Transform& t = transform();
  return {t.position(), t.rotation(), shapeScale()};
}

Vec3 Collider::shapeScale() const { return transform().lossyScale(); }

void Collider::fields(FieldVisitor& v) {
  v("isTrigger", isTrigger_);
  v("center", center_);
}

void Collider::onEnabled() {
  if (PhysicsWorld* w = PhysicsWorld::current()) detail::PhysicsWorldInternals::impl(*w).addCollider(*this);
}

void Collider::onDisabled() {
  if (rec_) rec_->world->removeCollider(*this, detail::Leave::Disabled);
}

void Collider::onDestroyed() {
  if (rec_) rec_->world->removeCollider(*this, detail::Leave::Destroyed);
  // A collider disabled earlier still has trigger pairs waiting for their exit.
  else if (PhysicsWorld* w = PhysicsWorld::current()) detail::PhysicsWorldInternals::impl(*w).endPairsOf(*this);
}

}  // namespace eng
