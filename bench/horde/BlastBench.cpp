// A frag grenade going off among 200 real zombies: the cost of the frame it detonates in (blast
// query, clear-line rays, the hits, ragdolls switching on) and of the frame after it (the ragdolls'
// first physics), against the median plain frame of the same horde just before. Each iteration
// builds a fresh horde, since a blast spends it, and gives one blast / plain ratio; the printed
// figures are the medians over the iterations, so one frame that the machine's other work
// stretched does not decide the result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/data/ProjectSettings.h"
#include "engine/nav/NavStatic.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "items/PickupMessage.h"
#include "level/GameControllerScript.h"
#include "player/VantorFPSController.h"
#include "weapons/ThrowableItem.h"
#include "zombies/MorviZombieStateManager.h"

namespace {

using eng::Vec3;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr float kPackHalf = 15.0f;  // the horde stands in a 30 m square around the blast
constexpr int kWakeSteps = 12;
constexpr int kWarmupSteps = 25;
constexpr int kPlainFrames = 20;
constexpr int kUntouchable = 1 << 30;
// Hordes built per run, each blown up once (an odd count has a middle one).
constexpr int kHordes = 5;

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The measured plain frames and the blast frame step through functions of their own, so a profiler
// can count each alone (valgrind --tool=callgrind --toggle-collect='*blastFrame*').
[[gnu::noipa]] void settleFrame(eng::TestWorld& world) { world.step(1, kStep); }
[[gnu::noipa]] void plainFrame(eng::TestWorld& world) { world.step(1, kStep); }
[[gnu::noipa]] void blastFrame(eng::TestWorld& world) { world.step(1, kStep); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : 0.5 * (v[mid - 1] + v[mid]);
}

struct BlastRun {
  double plain = 0, blast = 0, after = 0;
  int killed = 0;
};

BlastRun blastAmong(int n, unsigned seed) {
  eng::TestWorld world;
  eng::Engine& e = world.engine();
  e.addSystem<eng::PhysicsWorld>();
  auto& nav = e.addSystem<eng::NavSystem>();
  e.addSystem<eng::AnimationSystem>();
  eng::Scene& s = world.scene();
  auto& ground = s.create("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<eng::BoxCollider>().setSize({80, 1, 80});
  ground.addComponent<eng::NavStatic>().walkable = true;
  nav.bake(s);

  // The level controller the deaths report to, as in a level (without one every death searches
  // the scene for it).
  s.create("GameController").addComponent<GameControllerScript>();
  // The HUD's message container every dropped pickup looks for when it wakes, as in a level
  // (without one each of them searches the whole horde's tree in vain).
  s.create(std::string(PickupMessage::kContainerName));

  eng::SceneObject& p = s.createInactive("Player");
  p.tag = "Player";
  p.setLayer(eng::project().layer("Target"));
  p.transform().setPosition({0, 0, -30});
  p.addComponent<eng::CharacterController>().setCenter({0, 1, 0});
  auto& eye = s.create("Main Camera", &p.transform());
  eye.tag = "MainCamera";
  eye.transform().setLocalPosition({0, 1.7f, 0});
  eye.addComponent<eng::Camera>();
  auto* player = &p.addComponent<VantorFPSController>();
  player->setEnabled(false);
  p.setActive(true);

  eng::SceneObject* zombie = s.templateObject("Zombie");
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-kPackHalf, kPackHalf);
  std::vector<eng::SceneObject*> horde;
  for (int i = 0; i < n; ++i) {
    eng::CloneOptions opts;
    opts.position = Vec3{u(rng), 0, u(rng)};
    opts.inactive = true;
    horde.push_back(&s.clone(*zombie, opts));
  }
  auto step = [&](void (*frame)(eng::TestWorld&) = settleFrame) {
    player->Health.currentHealth = kUntouchable;
    const Clock::time_point a = Clock::now();
    frame(world);
    return ms(a, Clock::now());
  };
  for (int i = 0; i < kWakeSteps; ++i) {
    for (std::size_t k = i; k < horde.size(); k += kWakeSteps) horde[k]->setActive(true);
    step();
  }
  for (int i = 0; i < kWarmupSteps; ++i) step();

  BlastRun r;
  std::vector<double> plain;
  for (int i = 0; i < kPlainFrames; ++i) plain.push_back(step(plainFrame));
  r.plain = median(plain);

  eng::CloneOptions at;
  at.position = Vec3{0, 0.1f, 0};
  eng::SceneObject& copy = s.clone(*s.templateObject("ThrownFragGrenade"), at);
  copy.setActive(true);
  auto* grenade = copy.getComponent<ThrowableItem>();
  grenade->DetonateDelay = kStep;
  grenade->_myController.reset(player);
  eng::Ref<eng::SceneObject> live(&copy);
  step();  // its first frame asks for the detonation
  while (live) r.blast = step(blastFrame);  // the frame it goes off in ends with its removal
  r.after = step();
  for (eng::SceneObject* z : horde) {
    const auto* brain = z->getComponent<MorviZombieStateManager>();
    r.killed += !brain || brain->isDead();
  }
  return r;
}

void BM_GrenadeAmongTheHorde(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> plain, blast, after, blastRatio, afterRatio, killed;
  for (auto _ : state) {
    const BlastRun r = blastAmong(n, 1234u + static_cast<unsigned>(plain.size()));
    plain.push_back(r.plain);
    blast.push_back(r.blast);
    after.push_back(r.after);
    blastRatio.push_back(r.plain > 0 ? r.blast / r.plain : 0);
    afterRatio.push_back(r.plain > 0 ? r.after / r.plain : 0);
    killed.push_back(r.killed);
  }
  state.counters["plain_ms"] = median(plain);
  state.counters["blast_ms"] = median(blast);
  state.counters["after_ms"] = median(after);
  state.counters["blast_ratio"] = median(blastRatio);
  state.counters["killed"] = median(killed);
  std::printf("grenade among %d zombies, median of %zu hordes: plain frame %.2f ms, blast frame %.2f ms (%.2fx), frame after %.2f ms (%.2fx), %.0f killed\n",
              n, plain.size(), median(plain), median(blast), median(blastRatio), median(after), median(afterRatio), median(killed));
}

}  // namespace

BENCHMARK(BM_GrenadeAmongTheHorde)->Arg(200)->Iterations(kHordes)->Unit(benchmark::kMillisecond);
