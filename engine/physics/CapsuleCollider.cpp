/*
 * Describes the capsule by radius, full height and axis, and visits these after the base
 * collider's fields.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center();
  s.radius = radius_;
  s.height = height_;
  // The enum values serve as axis indices: Y gives 1.
  s.axis = static_cast<int>(direction_);
  return s;
}

void CapsuleCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("radius", radius_);
  v("height", height_);
  v("direction", direction_);
}

}  // namespace eng
