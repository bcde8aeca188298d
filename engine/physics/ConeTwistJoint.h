#pragma once
// A ball joint with a cone limit on the swing of its twist axis and a limit on the twist about it:
// the joint of a ragdoll bone to its parent bone.
#include "engine/physics/Joint.h"

namespace eng {

class ConeTwistJoint : public Joint {
 public:
  /// Twist axis in the joint object's local space (the bone's length).
  Vec3 axis{0, 1, 0};
  /// Half-angles of the swing cone in degrees, about the two axes across the twist axis.
  float swingLimit1 = 30, swingLimit2 = 30;
  /// Half-angle of the twist range in degrees.
  float twistLimit = 20;

  void fields(FieldVisitor& v) override;

 protected:
  void settingsKey(std::vector<float>& out) const override;
};

}  // namespace eng
