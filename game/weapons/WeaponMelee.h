#pragma once
// A melee weapon (fields and operations arrive with the melee weapons).
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class WeaponMelee : public eng::Behaviour {
 public:
  /// Owned and usable in this level; the weapon handler honours it.
  bool isAvailable = true;
};
