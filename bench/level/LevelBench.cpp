// The autoplay bot plays levels headless, the way `zedline --headless --autoplay` does: levels 0,
// 2, 4 and 7 and the bonus round of level 10 of environment 0 ("MilitaryMobile 1"), and level 20
// of environment 1 ("Night_scene", the night town with its point lights) beside them.
// Printed for each: the game seconds played per real second of the frame loop (loading left out)
// and per second of process CPU with the loading, the real milliseconds per engine tick at the
// 50th and 99th percentile, the heap allocations per frame of steady play by phase of the frame,
// and the level's real time per 0.02 s of game against the direct Bullet and Detour horde
// (bench/common) of the level's enemy count, measured in the same run.
//
// Each level is played in a forked child process of its own: the game keeps its menu selection,
// saved data, input, clock and scene manager process-wide, and a second GameApp in one process
// does not play the level a fresh executable plays.
//
// With --sites N the allocations of steady play are also told apart by origin (the engine's own
// frame, the game's part of the tick, outside the tick) and each level's child prints its N most
// frequent allocating call stacks; recording a stack per allocation slows the frames, so the
// times of such a run are not the game's. --level I plays only the I-th level of the list.
//
// Usage: bench_level [--runs N] [--seed S] [--sites N] [--level I]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "tests/support/AllocationSites.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "bench/common/DirectHorde.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/System.h"
#include "level/GameControllerScript.h"

namespace {

using Clock = std::chrono::steady_clock;

struct LevelCase {
  int env;
  int level;
  bool bonus;
  const char* name;
};
constexpr std::array<LevelCase, 6> kLevels{{{0, 0, false, "level 0"},
                                            {0, 2, false, "level 2"},
                                            {0, 4, false, "level 4"},
                                            {0, 7, false, "level 7"},
                                            {0, 10, true, "bonus 10"},
                                            {1, 20, false, "town 20"}}};
// Allocations are counted once the level has settled (its first second of frames left out).
constexpr long kSteadyFrom = 60;
constexpr int kHordeWarmupSteps = 25;
constexpr double kHordeMinCpuSeconds = 1.0;
constexpr int kHordeMinSteps = 500;

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

// The parts of a frame allocations are counted by. The bot (and the tape) run before the tick;
// the tick's parts end where the last system of each moment has run.
enum Phase { Bot, Begin, Physics, Frame, Present, End, AfterFrame, kPhases };
constexpr std::array<const char*, kPhases> kPhaseNames{"bot", "input+ui", "physics", "frame+anim", "after+present",
                                                      "end", "queued"};

struct Allocs {
  std::array<std::uint64_t, kPhases> byPhase{};
  long frames = 0;
  zedline::testsupport::AllocationOrigins origins;  // with --sites only
};

// The printed allocating stacks of each level (--sites); 0 records none.
int gSites = 0;
constexpr int kSiteFrames = 14;

// Marks the allocation count where its moments run: added last, so after every other system.
class PhaseMarker : public eng::System {
 public:
  explicit PhaseMarker(class Probe& probe) : probe_(probe) {}
  std::string_view systemName() const override { return "phase marker"; }
  void beginFrame() override;
  void physicsStep(float) override;
  void animate(float) override;
  void present() override;
  void endFrame() override;

 private:
  class Probe& probe_;
};

class Probe : public zedline::FrameProbe {
 public:
  void started(eng::Engine& e) override {
    e.addSystem<PhaseMarker>(*this);
    startedAt = Clock::now();
    last_ = zedline::testsupport::allocations();
  }
  void beforeTick() override { mark(Bot); }
  void afterTick() override {
    mark(AfterFrame);
    ++frame_;
    endedAt = Clock::now();
    if (frame_ % 30 == 1)
      if (auto* gc = GameControllerScript::ForScene(eng::engine().scene()))
        enemies = std::max(enemies, gc->TotalEnemies);
  }
  void mark(Phase p) {
    const std::uint64_t now = zedline::testsupport::allocations();
    if (frame_ >= kSteadyFrom) allocs.byPhase[p] += now - last_;
    if (frame_ == kSteadyFrom && p == Bot && gSites > 0) zedline::testsupport::recordAllocationSites(true);
    if (frame_ >= kSteadyFrom && p == AfterFrame) ++allocs.frames;
    last_ = now;
  }

  Clock::time_point startedAt{}, endedAt{};
  Allocs allocs;
  int enemies = 0;

 private:
  std::uint64_t last_ = 0;
  long frame_ = 0;
};

void PhaseMarker::beginFrame() { probe_.mark(Begin); }
void PhaseMarker::physicsStep(float) { probe_.mark(Physics); }
void PhaseMarker::animate(float) { probe_.mark(Frame); }
void PhaseMarker::present() { probe_.mark(Present); }
void PhaseMarker::endFrame() { probe_.mark(End); }

// What one played level reports back to the parent (plain data, sent through a pipe).
struct LevelRun {
  int status = -1;          // GameApp::run()'s exit status: 0 won, 1 lost, 2 error or time limit
  int enemies = 0;          // the level's enemy count
  double simSeconds = 0;    // game time the engine ran
  double playSeconds = 0;   // real time of the frame loop: bot and ticks, no loading
  double cpuSeconds = 0;    // process CPU around run(): loading, bot and every tick
  double tickSeconds = 0;   // real time of the ticks alone
  double p50 = 0, p99 = 0;  // real seconds of one tick
  long frames = 0;
  Allocs allocs;
};

LevelRun playLevel(const LevelCase& lc, unsigned long long seed) {
  char dir[] = "/tmp/bench_level.XXXXXX";
  LevelRun out;
  if (!mkdtemp(dir)) {
    std::perror("bench_level: mkdtemp");
    return out;
  }
  zedline::Options o;
  o.headless = true;
  o.autoplay = true;
  o.env = lc.env;
  o.level = lc.level;
  o.bonus = lc.bonus;
  o.seed = seed;
  o.dataDir = dir;
  {
    zedline::GameApp app(o);
    Probe probe;
    app.setProbe(&probe);
    const double cpu0 = cpuSeconds();
    out.status = app.run();
    out.cpuSeconds = cpuSeconds() - cpu0;
    out.simSeconds = eng::time().now();
    out.playSeconds = std::chrono::duration<double>(probe.endedAt - probe.startedAt).count();
    const std::vector<double>& ticks = app.frameSeconds();
    for (double t : ticks) out.tickSeconds += t;
    out.p50 = percentile(ticks, 0.5);
    out.p99 = percentile(ticks, 0.99);
    out.frames = static_cast<long>(ticks.size());
    out.allocs = probe.allocs;
    out.enemies = probe.enemies;
  }
  if (gSites > 0) {
    zedline::testsupport::recordAllocationSites(false);
    out.allocs.origins = zedline::testsupport::allocationOrigins();
    std::printf("\n%s: the %d most frequent allocating stacks of steady play\n", lc.name, gSites);
    zedline::testsupport::printAllocationSites(stdout, gSites, kSiteFrames);
    zedline::testsupport::clearAllocationSites();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return out;
}

bool writeAll(int fd, const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool readAll(int fd, void* data, std::size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t r = read(fd, p, n);
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

// Plays the level in a forked child, which prints the bot's line and sends its figures back.
LevelRun playLevelInChild(const LevelCase& lc, unsigned long long seed) {
  LevelRun out;
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("bench_level: pipe");
    return out;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("bench_level: fork");
    return out;
  }
  if (pid == 0) {
    close(fds[0]);
    const LevelRun r = playLevel(lc, seed);
    const bool ok = writeAll(fds[1], &r, sizeof r);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(ok ? 0 : 3);
  }
  close(fds[1]);
  const bool ok = readAll(fds[0], &out, sizeof out);
  close(fds[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (!ok) {
    std::fprintf(stderr, "bench_level: the level's process ended without its figures (wait status %d)\n", wstatus);
    out = LevelRun{};
  }
  return out;
}

// Milliseconds of one physics step of the direct horde of `agents`.
double directHordeMs(int agents) {
  hordebench::DirectHorde horde(agents);
  for (int i = 0; i < kHordeWarmupSteps; ++i) horde.step();
  int steps = 0;
  double real = 0;
  const double cpu0 = cpuSeconds();
  while (steps < kHordeMinSteps || cpuSeconds() - cpu0 < kHordeMinCpuSeconds) {
    const auto t0 = Clock::now();
    horde.step();
    real += std::chrono::duration<double>(Clock::now() - t0).count();
    ++steps;
  }
  return real * 1e3 / steps;
}

bool parseArgs(int argc, char** argv, int& runs, unsigned long long& seed, int& only) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--runs" || a == "--seed" || a == "--sites" || a == "--level") && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long long v = std::strtoull(argv[++i], &end, 10);
      if (!end || *end != '\0') return false;
      if (a == "--runs") runs = static_cast<int>(std::max(1ull, v));
      else if (a == "--sites") gSites = static_cast<int>(std::min(v, 1000ull));
      else if (a == "--level" && v < kLevels.size()) only = static_cast<int>(v);
      else if (a == "--level") return false;
      else seed = v;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  unsigned long long seed = 1;
  int only = -1;
  if (!parseArgs(argc, argv, runs, seed, only)) {
    std::fprintf(stderr, "usage: bench_level [--runs N] [--seed S] [--sites N] [--level 0-%zu]\n", kLevels.size() - 1);
    return 2;
  }
  // Headless needs neither a display nor a sound device; keep both quiet when present.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);

  std::printf("autoplay bot, headless, seed %llu, %d runs of each level (one process each); \"town\" is environment 1, "
              "the rest environment 0\n",
              seed, runs);
  std::vector<std::vector<LevelRun>> played(kLevels.size());
  int notWon = 0;
  for (std::size_t l = 0; l < kLevels.size(); ++l)
    for (int i = 0; i < runs && (only < 0 || static_cast<int>(l) == only); ++i) {
      played[l].push_back(playLevelInChild(kLevels[l], seed));
      if (played[l].back().status != 0) {
        ++notWon;
        std::printf("%s run %d: NOT won (exit status %d); its figures are not those of a finished level\n",
                    kLevels[l].name, i + 1, played[l].back().status);
      }
    }
  std::fflush(stderr);

  const double step = hordebench::kStep;
  std::printf("\n%-9s %4s %6s %7s %7s %8s %8s %8s %8s %9s %9s %8s\n", "", "run", "sim s", "play s", "CPU s",
              "sim/play", "sim/CPU", "p50 ms", "p99 ms", "ms/step", "direct ms", "ratio");
  struct Summary {
    std::vector<double> simPerPlay, ratio;
  };
  std::vector<Summary> summaries(kLevels.size());
  for (std::size_t l = 0; l < kLevels.size(); ++l) {
    if (played[l].empty()) continue;
    const int enemies = played[l].front().enemies;
    const double direct = directHordeMs(std::max(enemies, 1));
    for (std::size_t i = 0; i < played[l].size(); ++i) {
      const LevelRun& r = played[l][i];
      const double perStep = r.simSeconds > 0 ? r.tickSeconds * 1e3 / (r.simSeconds / step) : 0;
      const double simPerPlay = r.playSeconds > 0 ? r.simSeconds / r.playSeconds : 0;
      summaries[l].simPerPlay.push_back(simPerPlay);
      summaries[l].ratio.push_back(direct > 0 ? perStep / direct : 0);
      std::printf("%-9s %4zu %6.1f %7.3f %7.2f %8.0f %8.0f %8.3f %8.3f %9.3f %9.3f %8.2f\n", kLevels[l].name, i + 1,
                  r.simSeconds, r.playSeconds, r.cpuSeconds, simPerPlay, r.cpuSeconds > 0 ? r.simSeconds / r.cpuSeconds : 0,
                  r.p50 * 1e3, r.p99 * 1e3, perStep, direct, direct > 0 ? perStep / direct : 0);
    }
  }

  std::printf("\nheap allocations per frame of steady play (from frame %ld on), by phase, every run\n", kSteadyFrom);
  std::printf("%-9s %4s %8s", "", "run", "frames");
  for (const char* n : kPhaseNames) std::printf(" %13s", n);
  std::printf(" %13s %13s%s\n", "tick", "all", gSites > 0 ? "   tick: engine  game" : "");
  for (std::size_t l = 0; l < kLevels.size(); ++l)
    for (std::size_t i = 0; i < played[l].size(); ++i) {
      const Allocs& a = played[l][i].allocs;
      const double k = a.frames > 0 ? 1.0 / static_cast<double>(a.frames) : 0;
      std::uint64_t all = 0;
      std::printf("%-9s %4zu %8ld", kLevels[l].name, i + 1, a.frames);
      for (std::uint64_t n : a.byPhase) {
        std::printf(" %13.1f", static_cast<double>(n) * k);
        all += n;
      }
      std::printf(" %13.1f %13.1f", static_cast<double>(all - a.byPhase[Bot]) * k, static_cast<double>(all) * k);
      if (gSites > 0)
        std::printf("   %12.2f %5.2f%s", static_cast<double>(a.origins.engine) * k,
                    static_cast<double>(a.origins.game) * k, a.origins.lost > 0 ? " (stacks lost)" : "");
      std::printf("\n");
    }

  std::printf("\n%-9s %8s %12s %22s\n", "median", "enemies", "sim/play", "ratio to direct horde");
  for (std::size_t l = 0; l < kLevels.size(); ++l)
    if (!played[l].empty())
      std::printf("%-9s %8d %12.0f %22.2f\n", kLevels[l].name, played[l].front().enemies,
                  median(summaries[l].simPerPlay), median(summaries[l].ratio));
  std::printf(
      "\nsim/play: game seconds per real second of the frame loop (bot and ticks; the loading left out).\n"
      "sim/CPU: game seconds per second of process CPU around the whole run, loading included.\n"
      "p50/p99 ms: real time of one engine tick (1/60 s of game). ms/step: the ticks' real time per 0.02 s of\n"
      "game. direct ms: one 0.02 s step of the direct Bullet and Detour horde of the level's enemy count,\n"
      "measured now; ratio: ms/step over direct ms. Allocations: operator new calls (all threads); the bot\n"
      "phase runs before the tick, the others end where the last system of that moment has run.\n");
  if (notWon > 0) {
    std::printf("%d runs did not win their level\n", notWon);
    return 1;
  }
  return 0;
}
