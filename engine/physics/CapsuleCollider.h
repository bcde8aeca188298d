#pragma once
// A capsule collider: a segment along one local axis with round caps; `height` includes the caps.
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  /// Radius in local units.
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r < 0 ? 0 : r; }
  /// Full height including both caps, in local units (never shorter than two radii in effect).
  float height() const { return height_; }
  void setHeight(float h) { height_ = h < 0 ? 0 : h; }
  /// Local axis of the capsule's length.
  Axis direction() const { return direction_; }
  void setDirection(Axis a) { direction_ = a; }

  ColliderShape shape() const override;
  void fields(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  Axis direction_ = Axis::Y;
};

template <>
struct EnumNames<CapsuleCollider::Axis> {
  static std::vector<std::string_view> names() { return {"X", "Y", "Z"}; }
};

}  // namespace eng
