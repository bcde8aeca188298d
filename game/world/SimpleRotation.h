#pragma once
// A decorative spinner: turns its object about the vertical axis by a fixed step every frame for
// as long as the object is active (switching the behaviour off alone does not stop it). The
// zombies' noise indicator of the same name lives in the zombies namespace.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class SimpleRotation : public eng::Behaviour {
 public:
  /// Degrees added to the yaw every frame (not scaled by the frame time).
  float rotationSpeed = 3;

  void fields(eng::FieldVisitor& v) override { v("rotationSpeed", rotationSpeed); }
  void onFirstFrame() override { startRoutine(Spin(), "Spin"); }
  eng::Routine Spin();
};
