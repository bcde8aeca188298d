#pragma once
// A collider made of a triangle list in local space (level geometry: floors, ramps, walls).
// On a moving (non-kinematic) body it collides as the convex hull of its points.
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
 public:
  /// Triangles in local space, three points each.
  const std::vector<Vec3>& triangles() const { return triangles_; }
  /// Replaces the triangles (a trailing incomplete triangle is dropped).
  void setTriangles(std::vector<Vec3> tris);
  /// Makes the mesh a ramp (see wedgeTriangles) of the given full size.
  void setWedge(Vec3 size);

  /// A closed ramp of full size `size` centred on the origin at its base: the floor spans
  /// x in [-size.x/2, size.x/2], z in [-size.z/2, size.z/2] at y = 0; the slope rises along +z
  /// to height size.y at z = +size.z/2.
  static std::vector<Vec3> wedgeTriangles(Vec3 size);

  ColliderShape shape() const override;
  void fields(FieldVisitor& v) override;
  void onLoaded() override;

 private:
  std::vector<Vec3> triangles_;
  /// Designer shortcut: a non-zero size builds the ramp of that size when loaded.
  Vec3 wedgeSize_{0};
};

}  // namespace eng
