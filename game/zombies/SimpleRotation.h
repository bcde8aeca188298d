#pragma once
// The noise indicator: spins about the up axis while enabled. (The world's decorative spinner
// shares the name, so this one lives in the zombies namespace.)
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace zombies {

class SimpleRotation : public eng::Behaviour {
 public:
  /// Degrees added to the yaw every frame.
  float rotationSpeed = 3;

  void fields(eng::FieldVisitor& v) override;
  void onFrame() override;
};

}  // namespace zombies
