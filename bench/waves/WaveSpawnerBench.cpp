// What a wave spawner's members cost while they wait. A level of 20 zombies chasing a moving
// target on a baked floor is stepped with and without a wave spawner holding 300 inactive members
// (three waves of 100 whose delay never runs out), in alternating rounds. Printed: milliseconds per
// physics step of both (each its fastest round, since other load on the machine only adds time),
// their ratio (waiting members should cost nothing: at most 1.05), and the spawner's start-up
// (making its 300 members) in milliseconds and in heap memory (medians).
//
// Usage: bench_waves [--rounds N] [--steps N] [--only plain|waves]  (--only: for a profiler)
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Random.h"
#include "engine/nav/NavStatic.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/SpawnHelper.h"
#include "zombies/WaveSpawner.h"

namespace {

constexpr double kStep = 0.02;
constexpr int kLevelZombies = 20;
constexpr int kWaves = 3;
constexpr int kWaveSize = 100;
constexpr int kWarmupSteps = 50;

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// Heap bytes in use (the allocator's count: resident memory would hide what reuses freed pages).
long heapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>(m.uordblks + m.hblkhd);
}

struct Result {
  double msPerStep = 0;
  double startMs = 0;
  long startBytes = 0;
};

class Level {
 public:
  explicit Level(bool withSpawner) {
    world_.engine().addSystem<eng::PhysicsWorld>();
    auto& nav = world_.engine().addSystem<eng::NavSystem>();
    world_.engine().addSystem<eng::AnimationSystem>();
    eng::rng().seed(1);
    eng::Scene& s = world_.scene();
    auto& ground = s.create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<eng::BoxCollider>().setSize({80, 1, 80});
    ground.addComponent<eng::NavStatic>();
    nav.bake(s);
    target_ = &s.create("Target");
    eng::SceneObject* prototype = s.templateObject("Zombie");
    for (int i = 0; i < kLevelZombies; ++i) {
      eng::CloneOptions o;
      o.position = eng::Vec3(-30 + 3 * (i % 20), 0, -30 + 6 * (i / 20));
      o.inactive = true;
      eng::SceneObject& z = s.clone(*prototype, o);
      z.addComponent<SpawnHelper>().Target.reset(target_);  // chase the target whatever it sees
      z.setActive(true);
    }
    if (withSpawner) addSpawner(*prototype);
  }

  void addSpawner(const eng::SceneObject& zombieTemplate) {
    eng::Scene& s = world_.scene();
    auto& prototypes = s.createInactive("Prototypes");
    eng::CloneOptions o;
    o.parent = &prototypes.transform();
    auto* type = s.clone(zombieTemplate, o).getComponent<MorviZombieStateManager>();
    auto& point = s.create("Spawn Point");
    point.transform().setPosition({0, 0, 30});
    auto& holder = s.createInactive("Wave Spawner");
    auto& spawner = holder.addComponent<WaveSpawner>();
    spawner.Target.reset(target_);
    spawner.WaveStartDelay = 1e9f;
    for (int w = 0; w < kWaves; ++w) {
      Wave wave;
      wave.NoOfZombies = kWaveSize;
      wave._ZombieTypes.emplace_back(type);
      spawner._Waves.push_back(wave);
    }
    spawner._SpawnPoints.push_back({eng::Ref<eng::SceneObject>(&point), 2, 0});
    holder.setActive(true);
    // The members are made before the first frame: time that frame alone.
    const long bytes0 = heapBytes();
    const auto t0 = Clock::now();
    world_.step(1, kStep);
    result.startMs = ms(Clock::now() - t0);
    result.startBytes = heapBytes() - bytes0;
    if (spawner._totalZombiesSpawned != kWaves * kWaveSize)
      std::fprintf(stderr, "bench_waves: the spawner made %d members, not %d\n", spawner._totalZombiesSpawned, kWaves * kWaveSize);
  }

  double measure(int steps) {
    for (int i = 0; i < kWarmupSteps; ++i) tick();
    const auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) tick();
    return ms(Clock::now() - t0) / steps;
  }

  Result result;

 private:
  void tick() {
    t_ += kStep;
    target_->transform().setPosition({20 * static_cast<float>(std::sin(t_ * 0.3)), 0, 20 * static_cast<float>(std::cos(t_ * 0.3))});
    world_.step(1, kStep);
  }

  eng::TestWorld world_;
  eng::SceneObject* target_ = nullptr;
  double t_ = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

/// The fastest round: the machine's other load only ever adds to a round's time.
double fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
  int rounds = 25;
  int steps = 300;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--steps")) steps = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
  }
  std::vector<double> without, with, startMs;
  std::vector<long> startBytes;
  for (int r = 0; r < rounds; ++r) {
    if (only != "waves") {
      Level plain(false);
      without.push_back(plain.measure(steps));
    }
    if (only != "plain") {
      Level waves(true);
      startMs.push_back(waves.result.startMs);
      startBytes.push_back(waves.result.startBytes);
      with.push_back(waves.measure(steps));
    }
  }
  const double a = fastest(without), b = fastest(with);
  std::sort(startBytes.begin(), startBytes.end());
  if (startBytes.empty()) startBytes.push_back(0);
  std::printf("level of %d zombies:                      %.3f ms per physics step\n", kLevelZombies, a);
  std::printf("same level + spawner with %d waiting:    %.3f ms per physics step\n", kWaves * kWaveSize, b);
  std::printf("ratio with / without:                     %.3f (at most 1.05)\n", a > 0 ? b / a : 0.0);
  std::printf("spawner start-up (%d members made):      %.1f ms, %.1f MB of heap\n", kWaves * kWaveSize, median(startMs),
              static_cast<double>(startBytes[startBytes.size() / 2]) / (1024.0 * 1024.0));
  return 0;
}
