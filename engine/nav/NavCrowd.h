#pragma once
// Local steering for many agents: avoidance and separation on top of each agent's own path.
// Agents are addressed by stable handles; the capacity grows as agents are added.
#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class NavMesh;

class NavCrowd {
 public:
  struct AgentParams {
    float radius = 0.5f;           ///< m
    float height = 2.0f;           ///< m
    float maxSpeed = 3.5f;         ///< m/s
    float maxAcceleration = 8.0f;  ///< m/s^2
    bool avoidance = true;         ///< steer around neighbours; otherwise only pushed apart
  };

  /// Binds to a baked mesh (which must outlive the crowd).
  explicit NavCrowd(NavMesh& mesh);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  /// Adds an agent standing at `pos` (a point on the mesh). Returns its handle, -1 on failure.
  int add(Vec3 pos, const AgentParams& params);
  void remove(int handle);
  void setParams(int handle, const AgentParams& params);
  /// The velocity the agent wants this update (m/s); the crowd adjusts it for its neighbours.
  void requestVelocity(int handle, Vec3 velocity);
  /// Puts the agent at `pos` (placed on the mesh) and stops it.
  void teleport(int handle, Vec3 pos);
  /// Slides the agent along the mesh towards `pos`, keeping its velocity (an outside move).
  void moveTo(int handle, Vec3 pos);
  /// Steers, moves and separates every agent by `dt` seconds.
  void update(float dt);

  Vec3 position(int handle) const;
  /// Velocity reached in the last update (m/s).
  Vec3 velocity(int handle) const;
  /// Requested velocity after avoidance in the last update (m/s).
  Vec3 desiredVelocity(int handle) const;
  /// Agents in the crowd now (Detour's own count is its capacity, not this).
  int liveCount() const { return live_; }
  int capacity() const;

 private:
  struct Impl;
  void rebuild(int capacity, float maxRadius);
  int crowdIndex(int handle) const;

  NavMesh& mesh_;
  std::unique_ptr<Impl> impl_;
  int live_ = 0;
};

}  // namespace eng
