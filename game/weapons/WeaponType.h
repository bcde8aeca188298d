#pragma once
// What a carried weapon is; the handler tells firearms from melee weapons by it.
#include "engine/data/Fields.h"

enum class WeaponType { Shooter, Melee, Throwable, ThrowableItem };

template <>
struct eng::EnumNames<WeaponType> {
  static std::vector<std::string_view> names() { return {"Shooter", "Melee", "Throwable", "ThrowableItem"}; }
};
