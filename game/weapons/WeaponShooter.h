#pragma once
// A firearm (fields and operations arrive with the weapons).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class WeaponShooter : public eng::Behaviour {
 public:
  /// Owned and usable in this level; the weapon handler honours it.
  bool isAvailable = true;
};
