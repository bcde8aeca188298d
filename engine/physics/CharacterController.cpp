/*
 * Moves an upright capsule on request and remembers the outcome. The physics world resolves the
 * displacement into an end position and contact flags; the transform and the collider's pose then
 * follow, and the velocity comes from the distance really covered.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace eng {

unsigned CharacterController::move(Vec3 displacement) {
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  if (!mathx::finite(displacement)) {
    log::errorf("CharacterController on \"{}\": rejected a non-finite move", object().name);
    // The position, flags and velocity of the previous move stay untouched.
    return flags_;
  }
  Transform& t = transform();
  const Vec3 start = t.position();
  unsigned flags = CollisionFlags::None;
  Vec3 end = start + displacement;
  // Without a physics record the full displacement applies, with no collision and no flags.
  if (detail::ColliderRec* rec = physicsRecord()) end = rec->world->moveCharacter(*this, displacement, flags);
  t.setPosition(end);
  if (detail::ColliderRec* rec = physicsRecord()) rec->world->syncColliderPose(*rec);
  flags_ = flags;
  const float dt = time().delta();
  // Moving 0.1 m in 0.02 s gives 5 m/s; a zero frame time gives zero velocity.
  velocity_ = dt > 0 ? (end - start) / dt : Vec3(0);
  return flags_;
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center();
  s.radius = radius_;
  s.height = height_;
  s.axis = 1;
  return s;
}

// The identity rotation keeps the capsule upright however the object turns.
ShapePose CharacterController::shapePose() const { return {transform().position(), kIdentity, shapeScale()}; }

void CharacterController::fields(FieldVisitor& v) {
  Collider::fields(v);  // its trigger flag is ignored: the capsule is always solid
  v("height", height_);
  v("radius", radius_);
  v("stepOffset", stepOffset);
  v("slopeLimit", slopeLimit);
  v("skinWidth", skinWidth);
}

}  // namespace eng
