#pragma once
// A sphere collider. A sphere of radius 0 touches nothing: it is not reported by queries and
// makes no trigger contacts (a silent noise sphere).
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  /// Default radius of a new sphere, in local units.
  static constexpr float kDefaultRadius = 0.5f;

  /// Radius in local units (scaled by the largest axis of the object's scale).
  float radius() const { return radius_; }
  /// Changes the radius; triggers report the change at the next physics step.
  void setRadius(float r) { radius_ = r < 0 ? 0 : r; }

  ColliderShape shape() const override;
  bool isEmpty() const override { return radius_ <= 0; }
  void appendWorldTriangles(std::vector<Vec3>& out) const override;
  void fields(FieldVisitor& v) override;

 private:
  float radius_ = kDefaultRadius;
};

}  // namespace eng
