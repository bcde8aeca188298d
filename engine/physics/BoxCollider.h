#pragma once
// A box collider: `size` is the full size on the object's local axes, around `center`.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  /// Full size in local units.
  Vec3 size() const { return size_; }
  void setSize(Vec3 s) { size_ = s; }

  ColliderShape shape() const override;
  void fields(FieldVisitor& v) override;

 private:
  Vec3 size_{1};
};

}  // namespace eng
