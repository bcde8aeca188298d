#pragma once
// The scene's minimap (stand-in: what a wave zombie calls when it wakes).
#include "engine/runtime/Behaviour.h"

class gc_Minimap : public eng::Behaviour {
 public:
  static inline eng::Ref<gc_Minimap> Instance;

  /// Gives an object created after the start its minimap icons.
  void AttachMinimapIconManually(eng::Transform& Tag) { (void)Tag; }
};
