#pragma once
// The player's movement state. The names are data too: head-bob entries are matched by name.
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"

enum class PlayerStates { Idle, Walking, Running, Jumping, Landing, Crouching };

template <>
struct eng::EnumNames<PlayerStates> {
  static std::vector<std::string_view> names() {
    return {"Idle", "Walking", "Running", "Jumping", "Landing", "Crouching"};
  }
};

/// The state's name as head-bob entries spell it ("Idle", "Walking", ...).
inline std::string_view playerStateName(PlayerStates s) {
  const auto& names = eng::enumNames<PlayerStates>();
  const auto i = static_cast<std::size_t>(s);
  return i < names.size() ? names[i] : std::string_view{};
}
