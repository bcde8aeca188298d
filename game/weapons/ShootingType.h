#pragma once
// How a gun delivers a shot: an instant ray or a pooled projectile (turrets use it too).
#include "engine/data/Fields.h"

enum class ShootingType { Raycast, Projectile };

template <>
struct eng::EnumNames<ShootingType> {
  static std::vector<std::string_view> names() { return {"Raycast", "Projectile"}; }
};
