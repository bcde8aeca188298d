#pragma once
// One row of the settings screen's controls page: what the player reads, the named input it
// rebinds and which side of it, and whether its gamepad control can be rebound (movement stays on
// the stick).
#include <string>

#include "engine/data/Fields.h"

struct RebindableAction {
  std::string Label;
  /// The named input of the project settings ("Vertical", "Fire").
  std::string Input;
  /// The keys that drive the axis to -1 (back, left) rather than +1.
  bool Negative = false;
  /// The row's gamepad control can be rebound.
  bool Gamepad = true;

  void fields(eng::FieldVisitor& v);
};
