#pragma once
// A character that walks on the navigation mesh. Paths are planned at once when a destination
// is set (hasPath and remainingDistance are valid on return); the NavSystem moves every agent
// once per frame, after the frame updates, with crowd avoidance between agents.
//
// Off-mesh links are never crossed by the agent itself: it stops at the link's start, reports
// isOnOffMeshLink(), leaves the crowd, and waits until game code has moved the character across
// and calls completeOffMeshLink().
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/OffMeshLinkData.h"
#include "engine/scene/Component.h"

namespace eng {

class NavSystem;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // Designer-set movement settings.
  /// Top speed (m/s); root-motion users set it every frame.
  float speed = 3.5f;
  /// Turn rate of the transform towards the walking direction (degrees/s).
  float angularSpeed = 120.0f;
  /// Change of velocity per second (m/s^2).
  float acceleration = 8.0f;
  /// The agent stops this far from the destination along the path (m).
  float stoppingDistance = 0;
  /// Height of the transform's pivot above the mesh surface (m).
  float baseOffset = 0;
  /// Body size used for avoidance between agents (m).
  float radius = 0.5f;
  float height = 2.0f;
  /// Steer around other agents (off: only pushed apart when overlapping).
  bool obstacleAvoidance = true;
  /// The agent writes its position into the transform. When false the agent follows the
  /// transform instead (root motion moves the character) and nextPosition() is its own step.
  bool updatePosition = true;
  /// The agent turns the transform towards its velocity at angularSpeed.
  bool updateRotation = true;

  /// Plans a path to `target` at once. False when the agent or the target is off the mesh
  /// (the status is then Invalid and there is no path).
  bool setDestination(Vec3 target);
  /// The point last passed to setDestination (the agent's position before any).
  Vec3 destination() const;
  /// Drops the path; the agent slows to a stop.
  void resetPath();

  bool isStopped() const { return stopped_; }
  /// Stops walking the path (keeping it) or resumes it.
  void setStopped(bool stop) { stopped_ = stop; }
  void stop() { stopped_ = true; }
  void resume() { stopped_ = false; }

  bool hasPath() const;
  /// Paths are planned synchronously, so this is always false.
  bool pathPending() const { return false; }
  PathStatus pathStatus() const;
  /// True when the mesh was rebuilt or changed under the path since it was planned.
  bool isPathStale() const;
  /// Distance left along the path (m); 0 without a path, infinity after a failed destination.
  float remainingDistance() const;
  /// Corners of the path still ahead, from the agent's position to the end (link ends included).
  std::vector<Vec3> pathCorners() const;
  /// The same corners written into `out` (its storage reused: no allocation once it is big enough).
  void pathCorners(std::vector<Vec3>& out) const;

  /// Velocity reached in the last update (m/s). Zero on a link; once stopped (or without a path)
  /// it falls to zero at `acceleration`, as the agent brakes.
  Vec3 velocity() const;
  /// Velocity the agent wants, after avoiding its neighbours (m/s); zero at once when stopped.
  Vec3 desiredVelocity() const;

  /// The agent's own simulated position (with baseOffset), whatever updatePosition says.
  Vec3 nextPosition() const;
  /// Slides the simulated position towards `p` along the mesh (stopping at its edges).
  void setNextPosition(Vec3 p);
  /// Places the agent at the mesh point nearest `p` (and the transform there, with baseOffset).
  /// The path to the destination is planned again. False when `p` is off the mesh.
  bool warp(Vec3 p);
  /// True when the agent stands on the mesh.
  bool isOnNavMesh() const;

  bool isOnOffMeshLink() const;
  OffMeshLinkData currentOffMeshLinkData() const;
  /// Ends the link crossing: the agent continues from the link's end (the transform is put there
  /// when updatePosition is set). Nothing happens when it is not on a link.
  void completeOffMeshLink();

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  friend class NavSystem;
  struct Impl;
  // Driven by the NavSystem: before the crowd moves (follow the transform, steer, stop at
  // links) and after it (take the new position, write the transform).
  void preUpdate(float dt);
  void postUpdate(float dt);
  // The mesh was rebuilt: place again and plan again at the next update.
  void meshChanged();
  // The system is going away before the agent.
  void detachSystem();
  NavSystem* navSystem() const;
  bool ensurePlaced();
  void leaveCrowd();
  void joinCrowd();
  bool plan(Vec3 target);
  void enterLink(unsigned long long linkRef);
  void moveTo(Vec3 surface, bool teleportIfBlocked);
  void place(Vec3 surface);
  void turn(float dt);
  Vec3 surfaceFromTransform() const;
  void writeTransform(Vec3 surface);

  std::unique_ptr<Impl> impl_;
  NavSystem* system_ = nullptr;
  bool stopped_ = false;
};

}  // namespace eng
