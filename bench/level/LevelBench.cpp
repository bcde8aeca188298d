// The autoplay bot plays level 7 of environment 0 ("MilitaryMobile 1", seven zombies) headless,
// the way `zedline --headless --autoplay` does. Printed per run: the bot's summary line, the
// simulated seconds per second of process CPU, and the real milliseconds per engine tick at the
// 50th and 99th percentile. Beside it, the direct Bullet and Detour horde (bench/common) at the
// level's zombie count and at 50 agents: milliseconds per physics step, and the level's cost per
// physics step of game time over the direct horde's.
//
// Each level is played in a forked child process of its own: the game keeps its menu selection,
// saved data, input, clock and scene manager process-wide, and a second GameApp in one process
// does not play the level a fresh executable plays (with seed 1 the second run took 66.6 s of
// game instead of 47.6 s, a third counted 9 zombies instead of 7).
//
// Usage: bench_level [--runs N] [--seed S]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "bench/common/DirectHorde.h"
#include "engine/core/Time.h"

namespace {

constexpr int kEnv = 0;
constexpr int kLevel = 7;
constexpr int kLevelZombies = 7;
constexpr int kLargerHorde = 50;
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

double sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

// What one played level reports back to the parent.
struct LevelRun {
  int status = -1;           // GameApp::run()'s exit status: 0 won, 1 lost, 2 error or time limit
  double simSeconds = 0;     // game time the engine ran
  double cpuSeconds = 0;     // process CPU around run(): scene load, bot and every tick
  double wallSeconds = 0;    // real time around run()
  std::vector<double> ticks; // real seconds of each engine tick
};

// `frames` 0 only loads the level (setUp), to tell the loading's CPU from the play's.
LevelRun playLevel(unsigned long long seed, long frames) {
  char dir[] = "/tmp/bench_level.XXXXXX";
  LevelRun out;
  if (!mkdtemp(dir)) {
    std::perror("bench_level: mkdtemp");
    return out;
  }
  zedline::Options o;
  o.headless = true;
  o.autoplay = true;
  o.env = kEnv;
  o.level = kLevel;
  o.seed = seed;
  o.dataDir = dir;
  o.frames = frames;
  {
    zedline::GameApp app(o);
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = cpuSeconds();
    out.status = app.run();
    out.cpuSeconds = cpuSeconds() - cpu0;
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    out.simSeconds = eng::time().now();
    out.ticks = app.frameSeconds();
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
LevelRun playLevelInChild(unsigned long long seed, long frames = -1) {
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
    const LevelRun r = playLevel(seed, frames);
    const std::size_t n = r.ticks.size();
    const bool ok = writeAll(fds[1], &r.status, sizeof r.status) && writeAll(fds[1], &r.simSeconds, sizeof(double)) &&
                    writeAll(fds[1], &r.cpuSeconds, sizeof(double)) &&
                    writeAll(fds[1], &r.wallSeconds, sizeof(double)) && writeAll(fds[1], &n, sizeof n) &&
                    writeAll(fds[1], r.ticks.data(), n * sizeof(double));
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(ok ? 0 : 3);
  }
  close(fds[1]);
  std::size_t n = 0;
  const bool ok = readAll(fds[0], &out.status, sizeof out.status) && readAll(fds[0], &out.simSeconds, sizeof(double)) &&
                  readAll(fds[0], &out.cpuSeconds, sizeof(double)) && readAll(fds[0], &out.wallSeconds, sizeof(double)) &&
                  readAll(fds[0], &n, sizeof n) && (out.ticks.resize(n), readAll(fds[0], out.ticks.data(), n * sizeof(double)));
  close(fds[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (!ok) {
    std::fprintf(stderr, "bench_level: the level's process ended without its figures (wait status %d)\n", wstatus);
    out = LevelRun{};
  }
  return out;
}

struct HordeRun {
  int agents = 0;
  int steps = 0;
  double cpuSeconds = 0;
  std::vector<double> stepSeconds;
};

HordeRun runDirectHorde(int agents) {
  hordebench::DirectHorde horde(agents);
  for (int i = 0; i < kHordeWarmupSteps; ++i) horde.step();
  HordeRun out;
  out.agents = agents;
  const double cpu0 = cpuSeconds();
  while (out.steps < kHordeMinSteps || cpuSeconds() - cpu0 < kHordeMinCpuSeconds) {
    const auto t0 = std::chrono::steady_clock::now();
    horde.step();
    out.stepSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    ++out.steps;
  }
  out.cpuSeconds = cpuSeconds() - cpu0;
  return out;
}

bool parseArgs(int argc, char** argv, int& runs, unsigned long long& seed) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--runs" || a == "--seed") && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long long v = std::strtoull(argv[++i], &end, 10);
      if (!end || *end != '\0') return false;
      if (a == "--runs") runs = static_cast<int>(std::max(1ull, v));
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
  if (!parseArgs(argc, argv, runs, seed)) {
    std::fprintf(stderr, "usage: bench_level [--runs N] [--seed S]\n");
    return 2;
  }
  // Headless needs neither a display nor a sound device; keep both quiet when present.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);

  std::printf("level %d of environment %d, autoplay bot, headless, seed %llu, %d runs (one process each)\n", kLevel,
              kEnv, seed, runs);
  std::vector<LevelRun> played;
  int notWon = 0;
  for (int i = 0; i < runs; ++i) {
    played.push_back(playLevelInChild(seed));
    if (played.back().status != 0) {
      ++notWon;
      std::printf("run %d: level NOT won (exit status %d); its figures are not those of a finished level\n", i + 1,
                  played.back().status);
    }
  }
  // Loading alone (no frame played), so that the play's own CPU can be told apart.
  const LevelRun load = playLevelInChild(seed, 0);
  std::fflush(stderr);

  const double step = hordebench::kStep;
  std::printf("\n%-26s %7s %7s %7s %11s %8s %8s %14s\n", "", "sim s", "CPU s", "tick s", "sim s/CPU s", "p50 ms",
              "p99 ms", "ms/0.02 s game");
  auto row = [](const std::string& name, double sim, double cpu, const std::vector<double>& times, double perStepMs) {
    std::printf("%-26s %7.1f %7.2f %7.2f %11.1f %8.3f %8.3f %14.3f\n", name.c_str(), sim, cpu, sum(times),
                cpu > 0 ? sim / cpu : 0, percentile(times, 0.5) * 1e3, percentile(times, 0.99) * 1e3, perStepMs);
  };
  std::vector<double> allTicks;
  double levelSim = 0, levelCpu = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    const LevelRun& r = played[i];
    row("level run " + std::to_string(i + 1), r.simSeconds, r.cpuSeconds, r.ticks,
        r.simSeconds > 0 ? sum(r.ticks) * 1e3 / (r.simSeconds / step) : 0);
    allTicks.insert(allTicks.end(), r.ticks.begin(), r.ticks.end());
    levelSim += r.simSeconds;
    levelCpu += r.cpuSeconds;
  }
  const double levelPerStep = levelSim > 0 ? sum(allTicks) * 1e3 / (levelSim / step) : 0;
  row("level, all runs", levelSim, levelCpu, allTicks, levelPerStep);
  const double playCpu = levelCpu - static_cast<double>(played.size()) * load.cpuSeconds;

  std::vector<HordeRun> hordes{runDirectHorde(kLevelZombies), runDirectHorde(kLargerHorde)};
  for (const HordeRun& h : hordes)
    row("direct horde, " + std::to_string(h.agents) + " agents", h.steps * step, h.cpuSeconds, h.stepSeconds,
        sum(h.stepSeconds) * 1e3 / h.steps);

  std::printf("\nloading the level alone: %.2f s CPU (exit status %d); the play without it: %.1f sim s/CPU s\n",
              load.cpuSeconds, load.status, playCpu > 0 ? levelSim / playCpu : 0);
  for (const HordeRun& h : hordes) {
    const double directPerStep = sum(h.stepSeconds) * 1e3 / h.steps;
    std::printf("level / direct horde of %d agents, real time per 0.02 s of game: %.2f\n", h.agents,
                directPerStep > 0 ? levelPerStep / directPerStep : 0);
  }
  std::printf(
      "\nsim s/CPU s: game seconds per second of process CPU (the level's includes loading its scene).\n"
      "p50/p99 ms: real time of one engine tick (1/60 s of game) for the level, of one physics step\n"
      "(0.02 s) for the direct horde. ms/0.02 s game: that real time summed, per physics step of game.\n");
  if (notWon > 0) {
    std::printf("%d of %d runs did not win the level\n", notWon, runs);
    return 1;
  }
  return 0;
}
