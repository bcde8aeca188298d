/*
 * Turns its object by a fixed yaw step per frame: 3 makes 180 degrees in 60 frames.
 */
#include "zombies/SimpleRotation.h"

ENG_COMPONENT(zombies::SimpleRotation);

namespace zombies {

void SimpleRotation::fields(eng::FieldVisitor& v) { v("rotationSpeed", rotationSpeed); }

void SimpleRotation::onFrame() {
  eng::Vec3 euler = transform().eulerAngles();
  euler.y += rotationSpeed;
  transform().setEulerAngles(euler);
}

}  // namespace zombies
