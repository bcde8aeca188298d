/*
 * Describes the sphere to the physics code by kind, centre and radius; the base class supplies its
 * triangles unless the radius is 0.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/Fields.h"

namespace eng {

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center();
  s.radius = radius_;
  return s;
}

void SphereCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
  if (radius_ > 0) Collider::appendWorldTriangles(out);
}

void SphereCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("radius", radius_);
}

}  // namespace eng
