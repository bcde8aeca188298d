#pragma once
// The look area: the movement this frame of the finger on the right two thirds of the screen (the
// left two thirds in the left-handed layout).
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class TouchCameraInput : public eng::Behaviour {
 public:
  /// The look area starts at this fraction of the screen width.
  static constexpr int kLookAreaDivisor = 3;

  /// x = the look finger's vertical movement, y = its horizontal movement (pixels); z = 0.
  eng::Vec3 InputVector{0};
  /// The mirrored layout: the stick's third is on the right (set by TouchControlsLayout).
  bool LeftHanded = false;
  static inline eng::Ref<TouchCameraInput> Instance;

  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;
};
