#pragma once
// The horde arena (floor, pillar grid, a target orbiting with decoys) and the horde that chases
// the target made directly on Bullet and Detour, with no engine layer: the baseline the horde and
// level benchmarks print their figures beside.
#include <DetourCrowd.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavSystem.h"

namespace hordebench {

using eng::Vec3;

inline constexpr float kStep = 0.02f;
inline constexpr float kScanInterval = 0.25f;
inline constexpr float kSightRadius = 12.0f;
inline constexpr float kArenaHalf = 30.0f;
inline constexpr int kTargetLayer = 8;
inline constexpr int kAgentLayer = 9;
inline constexpr int kObstacleLayer = 10;
inline constexpr int kCandidates = 6;  // the target and decoys moving with it
/// Both hordes send their agents to the target again only once it has moved this far (m) from
/// where they were last sent: planning on every step is what a game avoids, and both sides must
/// follow one rule for the ratio to mean anything.
inline constexpr float kReRequestDistance = 0.25f;
/// What both sides do per step, printed under the ratio.
inline constexpr const char* kStepRule =
    "per step, both sides: the target and its decoys move; every agent is sent to the target again once it\n"
    "has moved 0.25 m since the last sending (ours: setDestination, which plans or slides the path; direct:\n"
    "requestMoveTarget, planned by the crowd); agents due look around (one sphere overlap, one ray per\n"
    "candidate, four times a second); the crowd moves everyone.";

struct Box {
  Vec3 center, size;
};

/// Pillars on a grid 7.5 m apart, leaving lanes between them.
std::vector<Box> arenaObstacles();
inline const Box kFloor{{0, -0.5f, 0}, {2 * kArenaHalf, 1, 2 * kArenaHalf}};
/// Where candidate `candidate` (0 is the target) is at `t` seconds.
Vec3 targetAt(double t, int candidate);
/// `n` agent positions on the floor clear of the pillars, the same on every call.
std::vector<Vec3> spawnPoints(int n);

class DirectHorde {
 public:
  explicit DirectHorde(int n);
  ~DirectHorde();
  DirectHorde(const DirectHorde&) = delete;
  DirectHorde& operator=(const DirectHorde&) = delete;

  /// One physics step of kStep: the target moves, every agent follows it, due agents look around.
  void step();
  /// Candidates seen so far (sphere overlap, then a clear ray).
  int seen() const { return seen_; }

 private:
  struct Agent {
    int index = -1;
    std::unique_ptr<btCollisionObject> body;
    double nextScan = 0;
  };

  void addStatic(btCollisionShape& shape, Vec3 at);
  void scan(Agent& a);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  btBoxShape pillarShape_, floorShape_;
  btCapsuleShape agentShape_;
  btSphereShape targetShape_, sightShape_;
  btCollisionObject sight_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_, candidates_;
  std::vector<Agent> agents_;
  eng::NavSystem nav_;
  dtCrowd* crowd_ = nullptr;
  double t_ = 0;
  Vec3 requested_{1e9f};
  int seen_ = 0;
};

}  // namespace hordebench
