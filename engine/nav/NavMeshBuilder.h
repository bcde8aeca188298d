#pragma once
// Voxelises bake geometry into Detour tile data (one tile for the whole level).
#include <string>
#include <vector>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

namespace eng {

/// Area and flag values written into every baked polygon.
struct NavPolyFlags {
  /// Detour's default filter ignores polygons with no flags, so every polygon gets this one.
  static constexpr unsigned short kWalk = 1;
  static constexpr unsigned char kGroundArea = 0;
  static constexpr unsigned char kLinkArea = 1;
};

class NavMeshBuilder {
 public:
  /// Most cells the bake's grid may have (about 600 m square at the default 0.15 m cells); a
  /// larger level fails its bake with a message rather than exhausting time and memory.
  static constexpr long kMaxGridCells = 4096L * 4096L;
  /// Builds tile data from `geometry`; on failure returns false and says why in `error`.
  /// The bytes are ready for Detour's tile loader (allocated with its allocator, owned by the caller).
  static bool bake(const NavGeometry& geometry, const NavBakeSettings& settings, unsigned char** data,
                   int* size, std::string& error);
};

}  // namespace eng
