// A horde chasing a moving target across an arena with pillars. Every physics step each agent
// sends itself to the target; every 0.25 s it looks around with one sphere overlap and casts one
// ray per candidate it found. Measured twice in the same run: through our engine layer (scene,
// physics world, navigation agents and crowd) and as the same queries and crowd updates made on
// Bullet and Detour directly. Printed: milliseconds per physics step, the ratio ours / direct
// (what the layer adds), and the cost per agent.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Time.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshDetail.h"
#include "engine/nav/NavStatic.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Behaviour.h"
#include "engine/testkit/TestWorld.h"

namespace {

using eng::Vec3;

constexpr float kStep = 0.02f;
constexpr float kScanInterval = 0.25f;
constexpr float kSightRadius = 12.0f;
constexpr float kArenaHalf = 30.0f;
constexpr float kTargetOrbit = 18.0f;
constexpr float kTargetSpeed = 0.3f;  // radians per second along its orbit
constexpr int kTargetLayer = 8;
constexpr int kAgentLayer = 9;
constexpr int kObstacleLayer = 10;
constexpr int kWarmupSteps = 25;
constexpr int kCandidates = 6;  // the target and decoys moving with it

struct Box {
  Vec3 center, size;
};

// Floor and a grid of pillars; pillars sit 7.5 m apart, leaving lanes between them.
std::vector<Box> arenaObstacles() {
  std::vector<Box> out;
  for (float x = -22.5f; x <= 22.5f; x += 7.5f)
    for (float z = -22.5f; z <= 22.5f; z += 7.5f) out.push_back({{x, 1, z}, {2, 2, 2}});
  return out;
}
const Box kFloor{{0, -0.5f, 0}, {2 * kArenaHalf, 1, 2 * kArenaHalf}};

Vec3 targetAt(double t, int candidate) {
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
    for (const Box& b : pillars) clear &= std::fabs(p.x - b.center.x) > 1.8f || std::fabs(p.z - b.center.z) > 1.8f;
    if (clear) out.push_back(p);
  }
  return out;
}

// ---- Through our layer -------------------------------------------------------------------

// The chase a zombie does: follow the target every step, look around four times a second.
class HordeBrain : public eng::Behaviour {
 public:
  eng::NavMeshAgent* agent = nullptr;
  std::vector<eng::Transform*>* candidates = nullptr;
  double nextScan = 0;
  int seen = 0;

  void onPhysicsStep() override {
    const Vec3 goal = (*candidates)[0]->position();
    if (agent->destination() != goal) agent->setDestination(goal);
    if (eng::time().now() + eng::kTimeEpsilon < nextScan) return;
    nextScan += kScanInterval;
    const Vec3 eye = transform().position() + Vec3{0, 1.5f, 0};
    for (eng::Collider* c : eng::physics::overlapSphere(eye, kSightRadius, eng::LayerMask{1} << kTargetLayer, true)) {
      const Vec3 to = c->transform().position() - eye;
      const float d = glm::length(to);
      eng::RayHit hit;
      if (d > 0 && !eng::physics::raycast(eye, to / d, hit, d, eng::LayerMask{1} << kObstacleLayer, false)) ++seen;
    }
  }
};

class OurHorde {
 public:
  explicit OurHorde(int n) {
    world_.engine().addSystem<eng::PhysicsWorld>();
    nav_ = &world_.engine().addSystem<eng::NavSystem>();
    eng::Scene& s = world_.scene();
    addBox(s, kFloor, true);
    for (const Box& b : arenaObstacles()) addBox(s, b, false);
    for (int i = 0; i < kCandidates; ++i) {
      auto& o = s.create("Candidate");
      o.setLayer(kTargetLayer);
      o.transform().setPosition(targetAt(0, i));
      o.addComponent<eng::SphereCollider>().setTrigger(true);
      candidates_.push_back(&o.transform());
    }
    nav_->bake(s);
    // Stagger the scans so they spread over the interval, as woken zombies do.
    int i = 0;
    for (const Vec3& p : spawnPoints(n)) {
      auto& o = s.create("Agent");
      o.setLayer(kAgentLayer);
      o.transform().setPosition(p);
      auto& capsule = o.addComponent<eng::CapsuleCollider>();
      capsule.setRadius(0.4f);
      capsule.setHeight(1.8f);
      capsule.setCenter({0, 0.9f, 0});
      auto& agent = o.addComponent<eng::NavMeshAgent>();
      agent.radius = 0.4f;
      auto& brain = o.addComponent<HordeBrain>();
      brain.agent = &agent;
      brain.candidates = &candidates_;
      brain.nextScan = kScanInterval * (i++ % 16) / 16.0;
    }
  }

  void step() {
    t_ += kStep;
    for (int i = 0; i < kCandidates; ++i) candidates_[static_cast<std::size_t>(i)]->setPosition(targetAt(t_, i));
    world_.step(1, kStep);
  }

 private:
  static void addBox(eng::Scene& s, const Box& b, bool walkable) {
    auto& o = s.create("Box");
    o.setLayer(kObstacleLayer);
    o.transform().setPosition(b.center);
    o.addComponent<eng::BoxCollider>().setSize(b.size);
    o.addComponent<eng::NavStatic>().walkable = walkable;
  }

  eng::TestWorld world_;
  eng::NavSystem* nav_ = nullptr;
  std::vector<eng::Transform*> candidates_;
  double t_ = 0;

 public:
  int seen() {
    int sum = 0;
    for (auto* b : world_.scene().findObjectsOfType<HordeBrain>()) sum += b->seen;
    return sum;
  }
};

// ---- Directly on Bullet and Detour --------------------------------------------------------

// Collects the objects a sphere touches.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  explicit OverlapCollector(const btCollisionObject* self) : self(self) {}
  const btCollisionObject* self;
  std::vector<const btCollisionObject*> hits;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const btCollisionObject* other =
        a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    if (hits.empty() || hits.back() != other) hits.push_back(other);
    return 0;
  }
};

class DirectHorde {
 public:
  explicit DirectHorde(int n)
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
    // The mesh comes from the same bake; only the per-step work is compared.
    nav_.bake(geometry());
    crowd_ = dtAllocCrowd();
    crowd_->init(std::max(n, 1), 1.0f, nav_.mesh().detail().mesh);
    // The avoidance settings our crowd uses.
    dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &oa);
    sight_.setCollisionShape(&sightShape_);
    int i = 0;
    for (const Vec3& p : spawnPoints(n)) {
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
      a.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(p + Vec3{0, 0.9f, 0})));
      world_.addCollisionObject(a.body.get(), kAgentGroup, kAllGroups);
      a.nextScan = kScanInterval * (i++ % 16) / 16.0;
      agents_.push_back(std::move(a));
    }
  }

  ~DirectHorde() {
    for (auto& a : agents_) world_.removeCollisionObject(a.body.get());
    for (auto& c : candidates_) world_.removeCollisionObject(c.get());
    for (auto& s : statics_) world_.removeCollisionObject(s.get());
    dtFreeCrowd(crowd_);
  }

  void step() {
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
    if (request) requested_ = goal;
    for (Agent& a : agents_) {
      if (request) crowd_->requestMoveTarget(a.index, goalRef, onMesh);
      if (t_ + 1e-6 < a.nextScan) continue;
      a.nextScan += kScanInterval;
      scan(a);
    }
    crowd_->update(kStep, nullptr);
    for (Agent& a : agents_) {
      const float* p = crowd_->getAgent(a.index)->npos;
      a.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.9f, p[2])));
    }
    world_.updateAabbs();
  }

 private:
  static constexpr int kTargetGroup = 1 << kTargetLayer;
  static constexpr int kAgentGroup = 1 << kAgentLayer;
  static constexpr int kObstacleGroup = 1 << kObstacleLayer;
  static constexpr int kAllGroups = -1;
  static constexpr float kReRequestDistance = 0.25f;

  struct Agent {
    int index = -1;
    std::unique_ptr<btCollisionObject> body;
    double nextScan = 0;
  };

  static btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }

  static eng::NavGeometry geometry() {
    eng::NavGeometry g;
    g.addBox(kFloor.center, kFloor.size, true);
    for (const Box& b : arenaObstacles()) g.addBox(b.center, b.size, false);
    return g;
  }

  void addStatic(btCollisionShape& shape, Vec3 at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)));
    world_.addCollisionObject(o.get(), kObstacleGroup, kAllGroups);
    statics_.push_back(std::move(o));
  }

  void scan(Agent& a) {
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
      ray.m_collisionFilterMask = kObstacleGroup;
      world_.rayTest(eye, to, ray);
      seen_ += ray.hasHit() ? 0 : 1;
    }
  }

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

 public:
  int seen() { return seen_; }
};

template <class Horde>
void runHorde(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Horde horde(n);
  for (int i = 0; i < kWarmupSteps; ++i) horde.step();
  const int seenBefore = horde.seen();
  for (auto _ : state) horde.step();
  state.counters["agents"] = n;
  // Sightings per step: both sides should see about the same.
  state.counters["seen"] = benchmark::Counter(horde.seen() - seenBefore, benchmark::Counter::kAvgIterations);
}

void BM_HordeOurLayer(benchmark::State& state) { runHorde<OurHorde>(state); }
void BM_HordeDirect(benchmark::State& state) { runHorde<DirectHorde>(state); }

BENCHMARK(BM_HordeOurLayer)->Arg(0)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HordeDirect)->Arg(0)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
// The sizes of the zombie horde (ZombieHordeBench.cpp), for its comparison.
BENCHMARK(BM_HordeDirect)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// Keeps each run's time per step, then prints ours against direct for every horde size.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      const std::string name = r.benchmark_name();
      const auto slash = name.find('/');
      const int n = slash == std::string::npos ? 0 : std::stoi(name.substr(slash + 1));
      const double ms = r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations);
      if (name.find("BM_ZombieHorde") != std::string::npos) {
        auto counter = [&](const char* key) {
          const auto c = r.counters.find(key);
          return c == r.counters.end() ? 0.0 : static_cast<double>(c->second.value);
        };
        zombies_[n] = {ms, counter("logic_ms"), counter("physics_ms"), counter("nav_ms"), counter("anim_ms")};
        continue;
      }
      (name.rfind("BM_HordeOurLayer", 0) == 0 ? ours_ : direct_)[n] = ms;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nagents  ours ms/step  direct ms/step  ours/direct  ours us/agent  direct us/agent\n");
    for (const auto& [n, ms] : ours_) {
      const auto d = direct_.find(n);
      if (d == direct_.end()) continue;
      const double perOurs = n > 0 ? ms * 1e3 / n : 0;
      const double perDirect = n > 0 ? d->second * 1e3 / n : 0;
      std::printf("%6d  %12.3f  %14.3f  %11.2f  %13.2f  %15.2f\n", n, ms, d->second, ms / d->second, perOurs,
                  perDirect);
    }
    printZombies();
  }

 private:
  struct ZombieRun {
    double total, logic, physics, nav, anim;
  };

  // Real zombies: the stages of a step, the cost each zombie adds over an empty arena, and the
  // direct horde of the same size.
  void printZombies() const {
    if (zombies_.empty()) return;
    const auto empty = zombies_.find(0);
    const double base = empty == zombies_.end() ? 0 : empty->second.total;
    std::printf("\nzombies  ms/step  logic  physics    nav   anim  us/zombie  direct ms/step  zombies/direct\n");
    for (const auto& [n, z] : zombies_) {
      const auto d = direct_.find(n);
      const double perZombie = n > 0 ? (z.total - base) * 1e3 / n : 0;
      if (d == direct_.end()) {
        std::printf("%7d  %7.3f  %5.2f  %7.2f  %5.2f  %5.2f  %9.2f\n", n, z.total, z.logic, z.physics, z.nav, z.anim,
                    perZombie);
      } else {
        std::printf("%7d  %7.3f  %5.2f  %7.2f  %5.2f  %5.2f  %9.2f  %14.3f  %14.2f\n", n, z.total, z.logic, z.physics,
                    z.nav, z.anim, perZombie, d->second, z.total / d->second);
      }
    }
  }

  std::map<int, double> ours_, direct_;
  std::map<int, ZombieRun> zombies_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
