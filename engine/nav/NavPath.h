#pragma once
// A path on the navigation mesh as the queries and agents report it.
#include <vector>

#include "engine/core/Types.h"

namespace eng {

/// Complete: reaches the destination. Partial: ends at the reachable point nearest to it.
/// Invalid: no path (start or destination not on the mesh).
enum class PathStatus { Complete, Partial, Invalid };

struct NavPath {
  PathStatus status = PathStatus::Invalid;
  /// Straight-line corners from the start to the end of the path (link ends included).
  std::vector<Vec3> corners;
  /// Sum of the corner-to-corner distances (m); 0 for an invalid path.
  float length() const;
};

}  // namespace eng
