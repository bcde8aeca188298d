#pragma once
// A bob offset read from a looping curve: the horizontal and vertical phases run through the
// curve at their own rates.
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "player/BobState.h"

class UniversalBob {
 public:
  bool enableBobbing = true;
  eng::Curve animationCurve = defaultCurve();
  std::vector<BobState> bobStates;
  float x = 0;
  float y = 0;
  float curveTime = 0;

  void fields(eng::FieldVisitor& v);
  /// Takes the loop length from the curve's last key.
  void Initialize();
  /// Advances the phases by this frame at `speed` and returns the offset (local units).
  eng::Vec3 Offset(float speed, const BobState& bob);

  /// Keys (0, 0), (0.5, 1.5), (1.5, -1.5), (2, 0) with smooth tangents.
  static eng::Curve defaultCurve();
};
