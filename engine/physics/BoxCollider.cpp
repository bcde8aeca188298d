/*
 * Describes the box by its centre and full size, and visits that size after the base collider's
 * fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/Fields.h"

namespace eng {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.center = center();
  s.size = size_;
  return s;
}

void BoxCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("size", size_);
}

}  // namespace eng
