// A horde chasing a moving target across an arena with pillars. Each agent is sent to the target
// again once it has moved 0.25 m since the last sending (the same rule on both sides); every
// 0.25 s it looks around with one sphere overlap and casts one ray per candidate it found. Measured twice in the same run: through our engine layer (scene,
// physics world, navigation agents and crowd) and as the same queries and crowd updates made on
// Bullet and Detour directly (bench/common/DirectHorde). Printed: milliseconds per physics step,
// the ratio ours / direct (what the layer adds), and the cost per agent.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

#include "BattleTable.h"
#include "bench/common/DirectHorde.h"
#include "engine/core/Time.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshAgent.h"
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

using namespace hordebench;

constexpr int kWarmupSteps = 25;

// ---- Through our layer -------------------------------------------------------------------

// The chase a zombie does: follow the target, look around four times a second.
class HordeBrain : public eng::Behaviour {
 public:
  eng::NavMeshAgent* agent = nullptr;
  std::vector<eng::Transform*>* candidates = nullptr;
  double nextScan = 0;
  int seen = 0;
  Vec3 requested{1e9f};

  void onPhysicsStep() override {
    const Vec3 goal = (*candidates)[0]->position();
    if (glm::distance(goal, requested) > kReRequestDistance) {
      requested = goal;
      agent->setDestination(goal);
    }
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
      if (battle_.add(r)) continue;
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
        const auto second = name.find('/', slash + 1);
        const bool fair = second != std::string::npos && std::stoi(name.substr(second + 1)) != 0;
        (fair ? fairZombies_ : zombies_)[n] = {ms, counter("logic_ms"), counter("physics_ms"), counter("nav_ms"),
                                               counter("anim_ms"), counter("arena_m")};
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
    std::printf("%s\n", kStepRule);
    printZombies();
    battle_.print();
  }

 private:
  struct ZombieRun {
    double total, logic, physics, nav, anim, arena;
  };

  // Real zombies: the stages of a step, the cost each zombie adds over an empty arena (in all and
  // by stage), and the direct horde of the same size. Packed: every count in the 60 m arena (the
  // crowding grows with the count); fair: the arena grows so the crowding stays that of 50.
  void printZombies() const {
    if (zombies_.empty() && fairZombies_.empty()) return;
    const auto empty = zombies_.find(0);
    const double base = empty == zombies_.end() ? 0 : empty->second.total;
    printZombieTable("packed", zombies_, base);
    printZombieTable("fair", fairZombies_, base);
  }

  void printZombieTable(const char* kind, const std::map<int, ZombieRun>& runs, double base) const {
    if (runs.empty()) return;
    std::printf("\n%s: zombies  arena m  ms/step  logic  physics    nav   anim  us/zombie (logic phys nav anim)  x vs 50  direct ms/step  zombies/direct\n", kind);
    const auto fifty = runs.find(50);
    const double per50 = fifty == runs.end() ? 0 : (fifty->second.total - base) * 1e3 / 50;
    for (const auto& [n, z] : runs) {
      if (n == 0) continue;
      const double perZombie = (z.total - base) * 1e3 / n;
      const double k = 1e3 / n;
      std::printf("%7d  %7.0f  %7.3f  %5.2f  %7.2f  %5.2f  %5.2f  %9.2f (%5.2f %5.2f %5.2f %5.2f)  %7.2f", n, z.arena, z.total,
                  z.logic, z.physics, z.nav, z.anim, perZombie, z.logic * k, z.physics * k, z.nav * k, z.anim * k,
                  per50 > 0 ? perZombie / per50 : 0);
      const auto d = direct_.find(n);
      if (d != direct_.end()) std::printf("  %14.3f  %14.2f", d->second, z.total / d->second);
      std::printf("\n");
    }
  }

  std::map<int, double> ours_, direct_;
  std::map<int, ZombieRun> zombies_, fairZombies_;
  zombiebench::BattleTable battle_;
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
