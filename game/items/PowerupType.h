#pragma once
// The five kinds of power-up; the enumerator names are also the names the player reads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"

enum class PowerupType { Healthkit = 0, Invincibility = 1, Speedboost = 2, DamageMultiplier = 3, InfiniteAmmo = 4 };

template <>
struct eng::EnumNames<PowerupType> {
  static std::vector<std::string_view> names() {
    return {"Healthkit", "Invincibility", "Speedboost", "DamageMultiplier", "InfiniteAmmo"};
  }
};

/// The enumerator name of `type` as declared ("Speedboost"), "" for a value outside the enum.
std::string PowerupTypeName(PowerupType type);
