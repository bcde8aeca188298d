#pragma once
// The saved placement of a weapon in the hand: nine float keys per weapon name, the prefix
// followed by the name ("PosX_" + name ... "ScaleZ_" + name).
#include <array>
#include <string>
#include <string_view>

namespace weapons {

/// Prefixes in the order position x, y, z, rotation x, y, z (Euler degrees), scale x, y, z.
inline constexpr std::array<std::string_view, 9> kPlacementKeyPrefixes = {
    "PosX_", "PosY_", "PosZ_", "RotX_", "RotY_", "RotZ_", "ScaleX_", "ScaleY_", "ScaleZ_"};

/// The key of one placement value of the weapon `weaponName`.
inline std::string placementKey(std::string_view prefix, std::string_view weaponName) {
  std::string key(prefix);
  key += weaponName;
  return key;
}

}  // namespace weapons
