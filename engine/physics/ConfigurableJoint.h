#pragma once
// A joint with each of the six axes (three linear, three angular, in the joint's local frame)
// locked, limited or free. With everything locked it holds the connected body rigidly (a sticky
// item on what it hit). Projection snaps the connected body back onto the joint when the solver
// leaves it further off than the projection distance or angle.
#include "engine/physics/Joint.h"

namespace eng {

enum class JointMotion { Locked, Limited, Free };
enum class JointProjection { None, PositionAndRotation };

class ConfigurableJoint : public Joint {
 public:
  /// Motion along the joint's local x, y and z axes.
  JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
  /// Turning about the joint's local x, y and z axes.
  JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
              angularZMotion = JointMotion::Free;
  /// Limited linear axes move within +-linearLimit metres.
  float linearLimit = 0;
  /// Limited angular axes turn within +-angularLimit degrees.
  float angularLimit = 0;
  /// Projection applies to joints with all six axes locked.
  JointProjection projectionMode = JointProjection::None;
  /// Largest position error in metres kept before projection corrects it.
  float projectionDistance = 0.1f;
  /// Largest angle error in degrees kept before projection corrects it.
  float projectionAngle = 180;

  /// Locks all six axes.
  void lockAll();

  void fields(FieldVisitor& v) override;

 protected:
  void settingsKey(std::vector<float>& out) const override;
};

template <>
struct EnumNames<JointMotion> {
  static std::vector<std::string_view> names() { return {"Locked", "Limited", "Free"}; }
};
template <>
struct EnumNames<JointProjection> {
  static std::vector<std::string_view> names() { return {"None", "PositionAndRotation"}; }
};

}  // namespace eng
