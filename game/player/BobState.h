#pragma once
// One head-bob setting, used while the player is in the state it is named after.
#include <string>

#include "engine/data/Fields.h"

class BobState {
 public:
  std::string headBobStateName;
  float horizontalFactor = 0;
  float verticalFactor = 0;
  float speed = 0;
  float interval = 0;

  void fields(eng::FieldVisitor& v) {
    v("headBobStateName", headBobStateName);
    v("horizontalFactor", horizontalFactor);
    v("verticalFactor", verticalFactor);
    v("speed", speed);
    v("interval", interval);
  }
};
