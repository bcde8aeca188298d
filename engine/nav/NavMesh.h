#pragma once
// A baked navigation mesh and the queries game code makes on it. Owned by the NavSystem.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavPath.h"

namespace eng {

struct NavMeshDetail;

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Replaces the mesh with one baked from `geometry`. On failure the mesh is empty and
  /// `error` (when given) says why. `baked`, when given, receives a copy of the mesh data.
  bool build(const NavGeometry& geometry, const NavBakeSettings& settings, std::string* error = nullptr,
             std::vector<unsigned char>* baked = nullptr);
  /// Replaces the mesh with `baked`, the data a build handed out for `settings`. False (mesh
  /// empty, `error` set) when the data does not hold a whole mesh.
  bool load(const std::vector<unsigned char>& baked, const NavBakeSettings& settings, std::string* error = nullptr);
  /// Drops the mesh; every query then fails.
  void clear();
  bool valid() const;
  /// Settings of the last successful build.
  const NavBakeSettings& settings() const { return settings_; }
  /// Counts successful builds; a path planned on an older generation is stale.
  std::uint32_t generation() const { return generation_; }
  int polygonCount() const;
  int linkCount() const;

  /// Half extents of the box searched to put a point on the mesh (m): wide and tall enough to
  /// find the floor under a character's pivot.
  Vec3 placementExtents{2.0f, 4.0f, 2.0f};

  /// Nearest point on the mesh within `range` metres of `p`; false when there is none.
  bool nearest(Vec3 p, float range, Vec3& out) const;
  /// A random point on the mesh reachable from near `center`, no farther than `radius` from it
  /// in the ground plane. `rand01` gives numbers in [0, 1); empty uses the mesh's own seeded source.
  bool randomPointAround(Vec3 center, float radius, Vec3& out, const std::function<float()>& rand01 = {}) const;
  /// Path from `from` to the mesh point nearest `to` (both placed with placementExtents).
  NavPath findPath(Vec3 from, Vec3 to) const;

  /// Detour objects for the navigation module's own files.
  NavMeshDetail& detail() const { return *detail_; }

 private:
  bool adopt(unsigned char* data, int size, const NavBakeSettings& settings, std::string* error);

  std::unique_ptr<NavMeshDetail> detail_;
  NavBakeSettings settings_;
  std::uint32_t generation_ = 0;
};

}  // namespace eng
