/*
 * Looks up a kind's name with its enum value as index.
 */
#include "items/PowerupType.h"

std::string PowerupTypeName(PowerupType type) {
  const auto& names = eng::enumNames<PowerupType>();
  const auto i = static_cast<std::size_t>(type);
  return i < names.size() ? std::string(names[i]) : std::string();
}
