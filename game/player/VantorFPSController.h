#pragma once
// The first-person player controller (fields and operations arrive with the player).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class VantorFPSController : public eng::Behaviour {
 public:
  static inline eng::Ref<VantorFPSController> Instance;
};
