// Real zombies (content/templates/Zombie.json: agent, animation controller, ragdoll bones,
// sensor, scans) chasing the player around an arena with pillars; the mixed battle adds enemy
// soldiers, companions and turrets (content/templates/SoldierEnemy.json, SoldierCompanion.json,
// TurretBullet.json) among them. Each physics step is split by
// stage clocks placed between the engine's systems: game logic (behaviours, routines, timed
// calls), physics, navigation and animation. Printed beside the direct Bullet and Detour horde
// of HordeBench.cpp at the same sizes.
//
// The arena is the same 60 m square for every N, with the zombies spread over it: at 500 that is
// one zombie per 7 m², so each 10 m sight sphere covers some fifty others. That is the crowding
// of the horde levels, and it stays honest because nothing a zombie does meets its neighbours:
// sensors and bones are on layers that make no contacts with each other, and the broadphase keeps
// them apart instead of testing every sphere against every bone around it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "ZombieHordeBench.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Digest.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/data/ProjectSettings.h"
#include "engine/nav/NavStatic.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieHead.h"

namespace zombiebench {

namespace {

using eng::Vec3;
// The stages are timed on this thread's CPU clock: the machine the benchmark runs on is often
// busy, and time spent waiting for a core is no stage's cost.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec));
  }
};

constexpr float kStep = 0.02f;
constexpr float kArenaHalf = 30.0f;
constexpr float kPillarSpacing = 7.5f;
constexpr float kPillarMargin = 7.5f;  // pillars keep this far from the arena's edge (m)
// The fair rows keep the crowding of 50 zombies in the 60 m arena at every count.
constexpr int kFairDensityZombies = 50;
constexpr float kPlayerOrbit = 18.0f;
constexpr float kPlayerSpeed = 0.3f;  // radians per second along its orbit
constexpr int kWakeSteps = 12;        // zombies wake over this many steps, so their scans spread out
constexpr int kWarmupSteps = 25;
// The horde's steps are timed once every zombie is as it is in a level: its head collider comes on
// a while after it wakes, and only then does the head's body take part in the simulation.
constexpr int kSteadyWarmupSteps = static_cast<int>(ZombieHead::kResetColliderDelay / kStep) + kWarmupSteps;
constexpr int kUntouchable = 1 << 30;
// Every horde starts the engine's random source here, so each one (every repetition, in any order)
// plays the same battle: damage rolls, hit reactions and the rest draw from it.
constexpr std::uint64_t kBattleSeed = 0x2ED1'BA77'1E00'0016ULL;

// Marks the time at one point of the frame: between two systems of a moment.
class StageClock : public eng::System {
 public:
  enum class At { FrameStart, PhysicsStart, PhysicsEnd, AnimateStart, NavEnd, AnimEnd };
  StageClock(At at, std::vector<Clock::time_point>& marks) : at_(at), marks_(marks) {}
  std::string_view systemName() const override { return "stage clock"; }
  // The navigation crowd and the animation state machines run in the physics step, the poses in
  // animate: each stage is the sum of its two moments. Step marks start a frame at its start, so a
  // frame without a physics step adds nothing.
  void beginFrame() override {
    if (at_ != At::FrameStart) return;
    mark(0);
    for (int i = 0; i < kStages; ++i) marks_[kStages + i] = marks_[0];
  }
  void physicsStep(float) override {
    if (at_ != At::FrameStart) mark(kStages);
  }
  void animate(float) override {
    if (at_ >= At::AnimateStart) mark(0);
  }
  static constexpr int kStages = 6;

 private:
  void mark(int set) { marks_[set + static_cast<std::size_t>(at_)] = Clock::now(); }
  At at_;
  std::vector<Clock::time_point>& marks_;
};

Vec3 playerAt(double t) {
  const double a = t * kPlayerSpeed;
  return {kPlayerOrbit * static_cast<float>(std::cos(a)), 0, kPlayerOrbit * static_cast<float>(std::sin(a))};
}

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

/// Armed actors added to a horde.
struct Mix {
  int enemies = 0, companions = 0, turrets = 0;
  int armed() const { return enemies + companions; }
};

class ZombieHorde {
 public:
  // `arenaHalf` (m): half the side of the square arena the zombies spread over; `warmupSteps`:
  // steps run once all are awake, before the measured ones.
  explicit ZombieHorde(int n, Mix mix = {}, float arenaHalf = kArenaHalf, int warmupSteps = kWarmupSteps)
      : marks_(2 * StageClock::kStages) {
    using At = StageClock::At;
    eng::rng().seed(kBattleSeed);
    eng::Engine& e = world_.engine();
    e.addSystem<StageClock>(At::FrameStart, marks_);
    e.addSystem<StageClock>(At::PhysicsStart, marks_);
    e.addSystem<eng::PhysicsWorld>();
    e.addSystem<StageClock>(At::PhysicsEnd, marks_);
    e.addSystem<StageClock>(At::AnimateStart, marks_);
    auto& nav = e.addSystem<eng::NavSystem>();
    e.addSystem<StageClock>(At::NavEnd, marks_);
    e.addSystem<eng::AnimationSystem>();
    e.addSystem<StageClock>(At::AnimEnd, marks_);

    eng::Scene& s = world_.scene();
    addBox(s, {0, -0.5f, 0}, {2 * arenaHalf, 1, 2 * arenaHalf}, true, 0);
    const int obstacle = eng::project().layer("Obstacle");
    const float pillarsHalf = std::floor((arenaHalf - kPillarMargin) / kPillarSpacing) * kPillarSpacing + kPillarSpacing / 2;
    for (float x = -pillarsHalf; x <= pillarsHalf; x += kPillarSpacing)
      for (float z = -pillarsHalf; z <= pillarsHalf; z += kPillarSpacing) addBox(s, {x, 1, z}, {2, 2, 2}, false, obstacle);
    nav.bake(s);

    eng::SceneObject& p = s.createInactive("Player");
    p.tag = "Player";
    p.setLayer(eng::project().layer("Target"));
    p.transform().setPosition(playerAt(0));
    p.addComponent<eng::CharacterController>().setCenter({0, 1, 0});
    // The player's camera, which hit zombies turn to as in a level (found by its tag).
    s.create("Camera", &p.transform()).tag = "MainCamera";
    player_ = &p.addComponent<VantorFPSController>();
    player_->setEnabled(false);  // a target that only takes the hits
    p.setActive(true);

    eng::SceneObject* zombie = s.templateObject("Zombie");
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(-arenaHalf + 2, arenaHalf - 2);
    while (static_cast<int>(sleeping_.size()) < n) {
      const Vec3 at{u(rng), 0, u(rng)};
      if (std::fmod(std::fabs(at.x) + 3.75f, 7.5f) < 1.8f && std::fmod(std::fabs(at.z) + 3.75f, 7.5f) < 1.8f) continue;
      eng::CloneOptions opts;
      opts.position = at;
      opts.inactive = true;
      eng::SceneObject& copy = s.clone(*zombie, opts);
      auto* brain = copy.getComponent<MorviZombieStateManager>();
      brain->chaseBehaviour.currentChasingTargetTag = "Player";
      brain->chaseBehaviour.targetPosition.reset(&p);
      brain->currentZombieState = ZombieStates::Chasing;
      sleeping_.push_back(&copy);
      zombies_.emplace_back(brain);
    }
    addArmed(s, mix, rng, u);
    for (int i = 0; i < kWakeSteps; ++i) {
      for (std::size_t k = i; k < sleeping_.size(); k += kWakeSteps) sleeping_[k]->setActive(true);
      step();
    }
    for (int i = 0; i < warmupSteps; ++i) step();
    totals_ = {};
    steps_ = 0;
    firingSteps_ = 0;
  }

  void step() {
    using At = StageClock::At;
    t_ += kStep;
    player_->transform().setPosition(playerAt(t_));
    player_->Health.currentHealth = kUntouchable;
    world_.step(1, kStep);
    const Clock::time_point end = Clock::now();
    const auto& m = marks_;
    const auto* st = m.data() + StageClock::kStages;  // the physics step's marks
    const double physics = ms(st[int(At::PhysicsStart)], st[int(At::PhysicsEnd)]);
    const double nav = ms(m[int(At::AnimateStart)], m[int(At::NavEnd)]) + ms(st[int(At::AnimateStart)], st[int(At::NavEnd)]);
    const double anim = ms(m[int(At::NavEnd)], m[int(At::AnimEnd)]) + ms(st[int(At::NavEnd)], st[int(At::AnimEnd)]);
    const double total = ms(m[int(At::FrameStart)], end);
    totals_.physics += physics;
    totals_.nav += nav;
    totals_.anim += anim;
    totals_.logic += total - physics - nav - anim;
    ++steps_;
  }

  // The step the benchmarks time; its own function so that a profiler can count it alone
  // (callgrind --toggle-collect, scripts/profile-battle).
  [[gnu::noinline]] void measuredStep() {
    step();
    for (const auto& ref : soldiers_)
      if (const ShooterAIStateManager* s = ref.get()) firingSteps_ += s->currentShooterState == ShooterAIStates::Firing;
  }

  /// Who is still standing, and a digest of where everyone is and how they are: two hordes that
  /// played the same battle have the same one.
  struct Census {
    int zombies = 0, soldiers = 0, turrets = 0;
    /// Soldier steps spent firing in the measured steps, per soldier and step (0..1).
    double firing = 0;
    std::uint64_t digest = 0;
  };
  Census census() const {
    Census c;
    eng::Digest64 d;
    // Each actor: whether it stands, then (if it does) where it is and how it is.
    auto tally = [&](const auto& refs, int& standing, auto&& isStanding, auto&& mixState) {
      for (const auto& ref : refs) {
        const auto* actor = ref.get();
        const bool stands = actor && isStanding(*actor);
        d.mixValue(stands);
        if (!stands) continue;
        ++standing;
        d.mixValue(actor->transform().position());
        mixState(*actor);
      }
    };
    tally(zombies_, c.zombies, [](const MorviZombieStateManager& z) { return z.currentZombieState != ZombieStates::Die; },
          [&](const MorviZombieStateManager& z) {
            d.mixValue(z.currentZombieState);
            d.mixValue(z.ZombieHealthStats.Health);
          });
    tally(soldiers_, c.soldiers, [](const ShooterAIStateManager& s) { return s.currentShooterState != ShooterAIStates::Die; },
          [&](const ShooterAIStateManager& s) {
            d.mixValue(s.currentShooterState);
            d.mixValue(s.Health.Health);
            d.mixValue(s.WeaponBehaviour.Ammo);
          });
    tally(turrets_, c.turrets, [](const Turret& t) { return t.alive(); },
          [&](const Turret& t) { d.mixValue(t._turretHealth.Health); });
    c.digest = d.value();
    const std::size_t soldierSteps = soldiers_.size() * static_cast<std::size_t>(steps_);
    c.firing = soldierSteps > 0 ? static_cast<double>(firingSteps_) / static_cast<double>(soldierSteps) : 0;
    return c;
  }

  StageTimes perStep() const {
    const double k = steps_ > 0 ? 1.0 / steps_ : 0;
    return {totals_.logic * k, totals_.physics * k, totals_.nav * k, totals_.anim * k};
  }

  int chasing() const {
    int c = 0;
    for (const auto& ref : zombies_)
      if (const MorviZombieStateManager* z = ref.get())
        c += z->currentZombieState == ZombieStates::Chasing || z->currentZombieState == ZombieStates::Attacking;
    return c;
  }

 private:
  // Soldiers of both sides and turrets at free spots of the arena; companions follow the player.
  void addArmed(eng::Scene& s, const Mix& mix, std::mt19937& rng, std::uniform_real_distribution<float>& u) {
    auto place = [&](const char* templateName, int count) {
      eng::SceneObject* t = s.templateObject(templateName);
      for (int i = 0; i < count; ++i) {
        Vec3 at{u(rng), 0, u(rng)};
        while (std::fmod(std::fabs(at.x) + 3.75f, 7.5f) < 1.8f && std::fmod(std::fabs(at.z) + 3.75f, 7.5f) < 1.8f)
          at = {u(rng), 0, u(rng)};
        eng::CloneOptions opts;
        opts.position = at;
        opts.inactive = true;
        eng::SceneObject& copy = s.clone(*t, opts);
        if (auto* soldier = copy.getComponent<ShooterAIStateManager>()) {
          soldier->Player.reset(player_);
          soldiers_.emplace_back(soldier);
        }
        if (auto* turret = copy.getComponent<Turret>()) turrets_.emplace_back(turret);
        sleeping_.push_back(&copy);
      }
    };
    place("SoldierEnemy", mix.enemies);
    place("SoldierCompanion", mix.companions);
    place("TurretBullet", mix.turrets);
  }

  static void addBox(eng::Scene& s, Vec3 center, Vec3 size, bool walkable, int layer) {
    auto& o = s.create("Box");
    o.setLayer(layer);
    o.transform().setPosition(center);
    o.addComponent<eng::BoxCollider>().setSize(size);
    o.addComponent<eng::NavStatic>().walkable = walkable;
  }

  eng::TestWorld world_;
  std::vector<Clock::time_point> marks_;
  std::vector<eng::SceneObject*> sleeping_;
  std::vector<eng::Ref<MorviZombieStateManager>> zombies_;
  std::vector<eng::Ref<ShooterAIStateManager>> soldiers_;
  std::vector<eng::Ref<Turret>> turrets_;
  long firingSteps_ = 0;
  VantorFPSController* player_ = nullptr;
  StageTimes totals_;
  int steps_ = 0;
  double t_ = 0;
};

namespace {

// Arg 1: 1 spreads the zombies over an arena that grows with their count (the crowding of 50 in
// the 60 m arena); 0 packs every count into the 60 m arena.
void BM_ZombieHorde(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool fair = state.range(1) != 0;
  const float half = fair ? kArenaHalf * std::sqrt(std::max(1.0f, static_cast<float>(n) / kFairDensityZombies)) : kArenaHalf;
  ZombieHorde horde(n, {}, half, kSteadyWarmupSteps);
  for (auto _ : state) horde.step();
  const StageTimes t = horde.perStep();
  state.counters["zombies"] = n;
  state.counters["arena_m"] = 2 * half;
  state.counters["logic_ms"] = t.logic;
  state.counters["physics_ms"] = t.physics;
  state.counters["nav_ms"] = t.nav;
  state.counters["anim_ms"] = t.anim;
  state.counters["after_chasing"] = horde.chasing();
}

// The mixed battle: 200 zombies alone (Arg 0), with 10 enemy soldiers, 10 companions and 4
// turrets (Arg 1), and with the soldiers but no turrets (Arg 2). Each repetition builds the same
// world from the same seed and times the same steps, while the soldiers are in the fight: they
// have seen the horde and fire, and none has fallen yet. Every run reports who is left and a
// digest of the battle, so the table (BattleTable) can tell whether the repetitions played one
// battle; it prints the medians with their spread and the cost per actor against a zombie's.
// scripts/profile-battle counts the same steps' instructions, which a busy machine does not move.
constexpr int kBattleZombies = 200;
constexpr int kBattleWarmupSteps = 38;  // with the waking steps: the measured steps start at step 50
constexpr int kBattleSteps = 250;       // 5 s of play

void BM_MixedBattle(benchmark::State& state) {
  const Mix mixes[] = {{}, {10, 10, 4}, {10, 10, 0}};
  const Mix mix = mixes[state.range(0)];
  ZombieHorde battle(kBattleZombies, mix, kArenaHalf, kBattleWarmupSteps);
  for (auto _ : state) battle.measuredStep();
  const StageTimes t = battle.perStep();
  const ZombieHorde::Census left = battle.census();
  state.counters["zombies"] = kBattleZombies;
  state.counters["soldiers"] = mix.armed();
  state.counters["turrets"] = mix.turrets;
  state.counters["step_ms"] = t.total();
  state.counters["logic_ms"] = t.logic;
  state.counters["physics_ms"] = t.physics;
  state.counters["nav_ms"] = t.nav;
  state.counters["anim_ms"] = t.anim;
  state.counters["zombies_left"] = left.zombies;
  state.counters["soldiers_left"] = left.soldiers;
  state.counters["turrets_left"] = left.turrets;
  state.counters["firing"] = left.firing;
  // A counter is a double: the digest's two halves folded into 32 bits stay exact.
  state.counters["battle"] = static_cast<double>(static_cast<std::uint32_t>(left.digest ^ (left.digest >> 32)));
}

}  // namespace

}  // namespace zombiebench

BENCHMARK(zombiebench::BM_MixedBattle)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(zombiebench::kBattleSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(zombiebench::BM_ZombieHorde)
    ->ArgsProduct({{0, 50, 200, 500, 1000}, {0}})
    ->ArgsProduct({{50, 200, 500, 1000}, {1}})
    ->Unit(benchmark::kMillisecond);
