/*
 * Builds a pillar arena and runs a crowd that chases an orbiting target through it: Detour plans
 * and moves the agents, and a Bullet collision world answers their sight queries. The constructor
 * fills the world, bakes the navigation mesh and places the agents. Each step then moves the
 * candidates, renews the crowd's goal if needed, lets due agents scan, advances the crowd and
 * copies its positions back to the Bullet bodies. The layout, orbit and spawn functions keep no
 * state, so another horde can run in the same scene.
 */
#include "bench/common/DirectHorde.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/nav/NavMeshDetail.h"

namespace hordebench {

namespace {

constexpr float kTargetOrbit = 18.0f;
constexpr float kTargetSpeed = 0.3f;  // radians per second along its orbit
constexpr int kTargetGroup = 1 << kTargetLayer;
constexpr int kAgentGroup = 1 << kAgentLayer;
constexpr int kObstacleGroup = 1 << kObstacleLayer;
constexpr int kAllGroups = -1;

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }

eng::NavGeometry geometry() {
  eng::NavGeometry g;
  g.addBox(kFloor.center, kFloor.size, true);
  for (const Box& b : arenaObstacles()) g.addBox(b.center, b.size, false);
  return g;
}

// Collects the objects a sphere touches.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  explicit OverlapCollector(const btCollisionObject* self) : self(self) {}
  const btCollisionObject* self;
  std::vector<const btCollisionObject*> hits;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const btCollisionObject* other =
        a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    // Bullet calls this once per contact point and finishes one object before the next, so
    // comparing with the last hit is enough to keep an object from being listed twice.
    if (hits.empty() || hits.back() != other) hits.push_back(other);
    return 0;
  }
};

}  // namespace

std::vector<Box> arenaObstacles() {
  std::vector<Box> out;
  // Multiples of 7.5 are exact in float, so the loop reaches 22.5 itself and gives 7 x 7 = 49
  // pillars.
  for (float x = -22.5f; x <= 22.5f; x += 7.5f)
    for (float z = -22.5f; z <= 22.5f; z += 7.5f) out.push_back({{x, 1, z}, {2, 2, 2}});
  return out;
}

Vec3 targetAt(double t, int candidate) {
  // Candidates ride the same circle 0.35 rad apart, about 6.3 m of arc at radius 18, and the
  // target is the rearmost.
  const double a = t * kTargetSpeed + candidate * 0.35;
  return {kTargetOrbit * static_cast<float>(std::cos(a)), 0.5f, kTargetOrbit * static_cast<float>(std::sin(a))};
}

std::vector<Vec3> spawnPoints(int n) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> u(-kArenaHalf + 2, kArenaHalf - 2);
  std::vector<Vec3> out;
  const std::vector<Box> pillars = arenaObstacles();
  while (static_cast<int>(out.size()) < n) {
    const Vec3 p{u(rng), 0, u(rng)};
    bool clear = true;
    // One axis being clear is enough. Beside the pillar at (7.5, 7.5), the point (9, 7) is
    // rejected with offsets 1.5 and 0.5, while (9.5, 7) is kept because 2.0 exceeds 1.8.
    for (const Box& b : pillars) clear &= std::fabs(p.x - b.center.x) > 1.8f || std::fabs(p.z - b.center.z) > 1.8f;
    if (clear) out.push_back(p);
  }
  return out;
}

// The world keeps pointers to the dispatcher, broadphase and configuration, so those members must
// stay declared before it.
DirectHorde::DirectHorde(int n)
    : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_), pillarShape_({1, 1, 1}),
      floorShape_({kArenaHalf, 0.5f, kArenaHalf}), agentShape_(0.4f, 1.0f), targetShape_(0.5f),
      sightShape_(kSightRadius) {
  addStatic(floorShape_, kFloor.center);
  for (const Box& b : arenaObstacles()) addStatic(pillarShape_, b.center);
  for (int i = 0; i < kCandidates; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&targetShape_);
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(targetAt(0, i))));
    world_.addCollisionObject(o.get(), kTargetGroup, kAllGroups);
    candidates_.push_back(std::move(o));
  }
  // The mesh comes from the same bake as our layer's; only the per-step work is compared.
  nav_.bake(geometry());
  crowd_ = dtAllocCrowd();
  // The crowd keeps the mesh pointer, so the bake has to come first. An empty horde (n = 0) still
  // gets room for one agent.
  crowd_->init(std::max(n, 1), 1.0f, nav_.mesh().detail().mesh);
  // The avoidance settings our crowd uses.
  dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 5;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &oa);
  sight_.setCollisionShape(&sightShape_);
  // Stagger the scans so they spread over the interval, as woken zombies do.
  int i = 0;
  for (const Vec3& p : spawnPoints(n)) {
    // Zeroed parameters select obstacle avoidance type 0, the set adjusted above.
    dtCrowdAgentParams ap{};
    ap.radius = 0.4f;
    ap.height = 2;
    ap.maxAcceleration = 8;
    ap.maxSpeed = 3.5f;
    ap.collisionQueryRange = ap.radius * 12;
    ap.pathOptimizationRange = ap.radius * 30;
    ap.separationWeight = 2;
    ap.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    Agent a;
    a.index = crowd_->addAgent(&p.x, &ap);
    a.body = std::make_unique<btCollisionObject>();
    a.body->setCollisionShape(&agentShape_);
    // Bullet's capsule height excludes the caps, so the body is 1.0 + 2 x 0.4 = 1.8 m tall and its
    // centre sits 0.9 m above the agent's feet.
    a.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(p + Vec3{0, 0.9f, 0})));
    world_.addCollisionObject(a.body.get(), kAgentGroup, kAllGroups);
    a.nextScan = kScanInterval * (i++ % 16) / 16.0;
    agents_.push_back(std::move(a));
  }
}

DirectHorde::~DirectHorde() {
  // Members are destroyed in reverse order, so the bodies would be freed before the world, whose
  // destructor still walks the objects registered with it.
  for (auto& a : agents_) world_.removeCollisionObject(a.body.get());
  for (auto& c : candidates_) world_.removeCollisionObject(c.get());
  for (auto& s : statics_) world_.removeCollisionObject(s.get());
  dtFreeCrowd(crowd_);
}

void DirectHorde::step() {
  t_ += kStep;
  for (int i = 0; i < kCandidates; ++i)
    candidates_[static_cast<std::size_t>(i)]->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), bt(targetAt(t_, i))));
  const eng::NavMeshDetail& d = nav_.mesh().detail();
  const Vec3 goal = targetAt(t_, 0);
  float ext[3] = {2, 4, 2}, onMesh[3];
  dtPolyRef goalRef = 0;
  d.query->findNearestPoly(&goal.x, ext, &d.filter, &goalRef, onMesh);
  // Detour plans a new path on every request, so ask again only once the target has moved on.
  const bool request = glm::distance(goal, requested_) > kReRequestDistance;
  // The target moves about 0.108 m per step, so a new request goes out every third step. The huge
  // starting value makes the first step send one.
  if (request) requested_ = goal;
  for (Agent& a : agents_) {
    if (request) crowd_->requestMoveTarget(a.index, goalRef, onMesh);
    // Adding the interval to the due time, not to the current time, keeps the average at four
    // scans a second although 0.25 s is 12.5 steps. The small tolerance stops rounding in the
    // summed time from delaying a scan by a step.
    if (t_ + 1e-6 < a.nextScan) continue;
    a.nextScan += kScanInterval;
    scan(a);
  }
  crowd_->update(kStep, nullptr);
  for (Agent& a : agents_) {
    const float* p = crowd_->getAgent(a.index)->npos;
    a.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.9f, p[2])));
  }
  // Setting a transform leaves the broadphase boxes as they were, and the overlap and ray queries
  // cull by those boxes.
  world_.updateAabbs();
}

void DirectHorde::addStatic(btCollisionShape& shape, Vec3 at) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(&shape);
  o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)));
  world_.addCollisionObject(o.get(), kObstacleGroup, kAllGroups);
  statics_.push_back(std::move(o));
}

void DirectHorde::scan(Agent& a) {
  const float* p = crowd_->getAgent(a.index)->npos;
  const btVector3 eye(p[0], p[1] + 1.5f, p[2]);
  sight_.setWorldTransform(btTransform(btQuaternion::getIdentity(), eye));
  OverlapCollector found(&sight_);
  found.m_collisionFilterGroup = kAllGroups;
  found.m_collisionFilterMask = kTargetGroup;
  world_.contactTest(&sight_, found);
  for (const btCollisionObject* c : found.hits) {
    const btVector3 to = c->getWorldTransform().getOrigin();
    btCollisionWorld::ClosestRayResultCallback ray(eye, to);
    // Only the floor and pillars can block the view; other agents and candidates are ignored.
    ray.m_collisionFilterMask = kObstacleGroup;
    world_.rayTest(eye, to, ray);
    seen_ += ray.hasHit() ? 0 : 1;
  }
}

}  // namespace hordebench
