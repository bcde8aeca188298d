#pragma once
// The navigation module in the frame loop: bakes the mesh when a scene loads, owns the crowd and
// moves every NavMeshAgent once per frame (after the frame updates, before animation).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"
#include "engine/runtime/System.h"
#include "engine/scene/Ref.h"

namespace eng {

class NavCrowd;
class NavLink;
class NavMeshAgent;

/// Registers the navigation component types with the type registry (idempotent).
void registerNavTypes();

class NavSystem : public System {
 public:
  NavSystem();
  ~NavSystem() override;

  /// The NavSystem of the current engine, or nullptr.
  static NavSystem* current();

  std::string_view systemName() const override { return "nav"; }
  /// Moves the agents by one physics step: steering integrated at a fixed step keeps the crowd's
  /// motion the same at any frame rate, in step with the game's per-step decisions.
  void physicsStep(float dt) override;
  void sceneLoaded(Scene& scene) override;
  void sceneUnloading(Scene& scene) override;

  /// Settings for the next bake.
  NavBakeSettings bakeSettings;

  /// Keeps the meshes of scene bakes in `folder` (empty: no cache), valid for the content whose
  /// digest is `contentDigest`: a later bake of the same scene, content, settings and geometry
  /// loads the file instead of voxelising again.
  void useBakeCache(std::filesystem::path folder, std::string contentDigest);
  /// True when the last bake's mesh came from the cache.
  bool lastBakeFromCache() const { return fromCache_; }

  /// Bakes from the colliders under NavStatic objects and the NavLink components of `scene`,
  /// plus `extra` geometry made in code. False (mesh empty, lastError set) when nothing is walkable.
  bool bake(Scene& scene, const NavGeometry& extra = {});
  /// Bakes from geometry made in code only; its links carry their own user ids.
  bool bake(const NavGeometry& geometry);
  /// Why the last bake failed ("" after a success).
  const std::string& lastError() const { return error_; }

  NavMesh& mesh() { return mesh_; }
  const NavMesh& mesh() const { return mesh_; }
  /// The crowd of the current mesh (nullptr without a mesh).
  NavCrowd* crowd() { return crowd_.get(); }
  /// The link component baked under `userId`, or nullptr.
  NavLink* linkById(std::uint32_t userId) const;

  // Queries on the current mesh (false / Invalid without one).
  /// Nearest mesh point within `range` m of `p`.
  bool nearest(Vec3 p, float range, Vec3& out) const { return mesh_.nearest(p, range, out); }
  /// Random mesh point within `radius` m (ground plane) of `center`.
  bool randomPointAround(Vec3 center, float radius, Vec3& out) const { return mesh_.randomPointAround(center, radius, out); }
  NavPath findPath(Vec3 from, Vec3 to) const { return mesh_.findPath(from, to); }

  /// Agents enabled now.
  int agentCount() const { return static_cast<int>(agents_.size()); }

 private:
  friend class NavMeshAgent;
  void addAgent(NavMeshAgent& a);
  void removeAgent(NavMeshAgent& a);
  bool finishBake(const NavGeometry& geometry, const std::string& sceneName = {});
  bool buildMesh(const NavGeometry& geometry, const std::string& sceneName);

  NavMesh mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<Ref<NavLink>> links_;
  std::string error_;
  std::filesystem::path cacheFolder_;
  std::string cacheContent_;
  bool fromCache_ = false;
};

}  // namespace eng
