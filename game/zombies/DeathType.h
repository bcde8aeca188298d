#pragma once
// How a zombie dies: by its death animation or as a ragdoll thrown by an explosion force.
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"

enum class DeathType { Animation = 0, Ragdoll = 1 };

template <>
struct eng::EnumNames<DeathType> {
  static std::vector<std::string_view> names() { return {"Animation", "Ragdoll"}; }
};
