/*
 * Adds the twist axis and the swing and twist limits to the base joint's fields and settings key,
 * calling the base first so its entries come first in both.
 */
#include "engine/physics/ConeTwistJoint.h"

#include "engine/data/Fields.h"

namespace eng {

void ConeTwistJoint::fields(FieldVisitor& v) {
  Joint::fields(v);
  v("axis", axis);
  v("swingLimit1", swingLimit1);
  v("swingLimit2", swingLimit2);
  v("twistLimit", twistLimit);
}

void ConeTwistJoint::settingsKey(std::vector<float>& out) const {
  Joint::settingsKey(out);
  out.push_back(axis.x);
  out.push_back(axis.y);
  out.push_back(axis.z);
  out.push_back(swingLimit1);
  out.push_back(swingLimit2);
  out.push_back(twistLimit);
}

}  // namespace eng
