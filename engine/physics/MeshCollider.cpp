#include "engine/physics/MeshCollider.h"

#include "engine/data/Fields.h"

namespace eng {

void MeshCollider::setTriangles(std::vector<Vec3> tris) {
  tris.resize(tris.size() - tris.size() % 3);
  triangles_ = std::move(tris);
  meshChanged();
}

void MeshCollider::setWedge(Vec3 size) {
  wedgeSize_ = size;
  setTriangles(wedgeTriangles(size));
}

std::vector<Vec3> MeshCollider::wedgeTriangles(Vec3 size) {
  const float x = size.x * 0.5f, z = size.z * 0.5f, h = size.y;
  // Base corners (y = 0) and the two top corners over the +z edge.
  const Vec3 b0{-x, 0, -z}, b1{x, 0, -z}, b2{x, 0, z}, b3{-x, 0, z};
  const Vec3 t2{x, h, z}, t3{-x, h, z};
  return {
      b0, b1, b2, b0, b2, b3,  // floor
      b0, t3, t2, b0, t2, b1,  // slope
      b3, b2, t2, b3, t2, t3,  // back wall at +z
      b0, b3, t3,              // left side
      b1, t2, b2,              // right side
  };
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Mesh;
  s.center = center();
  s.triangles = &triangles_;
  s.meshVersion = meshVersion();
  return s;
}

void MeshCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("triangles", triangles_);
  v("wedgeSize", wedgeSize_);
}

void MeshCollider::onLoaded() {
  if (wedgeSize_ != Vec3(0)) triangles_ = wedgeTriangles(wedgeSize_);
  meshChanged();
}

}  // namespace eng
