#pragma once
// Detour state behind NavMesh. Only the navigation module's .cpp files include this header.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <random>

#include "engine/core/Types.h"

namespace eng {

struct NavMeshDetail {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  std::mt19937 random{0x5eed};

  ~NavMeshDetail();
  void release();

  /// Nearest polygon to p within the half extents; 0 when none.
  dtPolyRef place(const Vec3& p, const Vec3& extents, Vec3& onMesh) const;
  /// User id of the link whose polygon is `ref` (0 when it is not a link).
  std::uint32_t linkUserId(dtPolyRef ref) const;
};

inline const float* dtv(const Vec3& v) { return &v.x; }
inline float* dtv(Vec3& v) { return &v.x; }
inline Vec3 fromDt(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace eng
