/*
 * Extends the base joint's fields and settings key with the motion of each axis, the limits and
 * the projection settings.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/data/Fields.h"

namespace eng {

// Changes the motions alone; limits and projection settings keep their values.
void ConfigurableJoint::lockAll() {
  xMotion = yMotion = zMotion = JointMotion::Locked;
  angularXMotion = angularYMotion = angularZMotion = JointMotion::Locked;
}

void ConfigurableJoint::fields(FieldVisitor& v) {
  Joint::fields(v);
  v("xMotion", xMotion);
  v("yMotion", yMotion);
  v("zMotion", zMotion);
  v("angularXMotion", angularXMotion);
  v("angularYMotion", angularYMotion);
  v("angularZMotion", angularZMotion);
  v("linearLimit", linearLimit);
  v("angularLimit", angularLimit);
  v("projectionMode", projectionMode);
  v("projectionDistance", projectionDistance);
  v("projectionAngle", projectionAngle);
}

void ConfigurableJoint::settingsKey(std::vector<float>& out) const {
  Joint::settingsKey(out);
  // The enum values go in as numbers, Locked 0, Limited 1 and Free 2, so switching one axis from
  // Free to Locked changes its entry from 2 to 0.
  for (JointMotion m : {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion})
    out.push_back(static_cast<float>(m));
  out.push_back(linearLimit);
  out.push_back(angularLimit);
  out.push_back(static_cast<float>(projectionMode));
  out.push_back(projectionDistance);
  out.push_back(projectionAngle);
}

}  // namespace eng
