#pragma once
// Whether a food object may still be claimed by a zombie.
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"

enum class FoodAvailability { Available = 0, UnAvailable = 1 };

template <>
struct eng::EnumNames<FoodAvailability> {
  static std::vector<std::string_view> names() { return {"Available", "UnAvailable"}; }
};
