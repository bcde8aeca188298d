#pragma once
// Items an enemy leaves behind (stand-in: the request a death makes).
#include "engine/runtime/Behaviour.h"

class DropItems : public eng::Behaviour {
 public:
  /// Drops the items after `delay` seconds.
  void Drop(float delay) { (void)delay; }
};
