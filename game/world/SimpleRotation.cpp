/*
 * Turns the object by a fixed yaw step per frame: at the default 3, 60 frames a second give 180
 * degrees a second.
 */
#include "world/SimpleRotation.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(SimpleRotation);

eng::Routine SimpleRotation::Spin() {
  while (true) {
    eng::Vec3 euler = transform().eulerAngles();
    euler.y += rotationSpeed;
    transform().setEulerAngles(euler);
    co_await eng::nextFrame();
  }
}
