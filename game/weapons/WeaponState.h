#pragma once
// What the firearm in hand is doing this physics step (mirrored in the state manager).
#include "engine/data/Fields.h"

enum class WeaponState { Idle, Firing, Reloading };

template <>
struct eng::EnumNames<WeaponState> {
  static std::vector<std::string_view> names() { return {"Idle", "Firing", "Reloading"}; }
};
