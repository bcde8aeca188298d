// Frame time of a demo scene (a lit, textured floor, a grid of boxes, the sun with filtered
// shadows) at 1280 x 720 in an offscreen window, against a frame that only clears, in the same
// run. Each frame is waited for by reading one pixel back. Printed: milliseconds per frame for
// each box count and the ratio demo / clear-only (what drawing the scene costs over the frame's
// fixed work of clearing, resolving and presenting). The night scene is the same demo lit by a dim
// moon and N street lamps (point lights); printed: the frame with 16 lamps against the moon alone,
// once from the two benchmarks and once from frames of the two taken in turn in one world (the
// figure to go by on a busy machine; `--no-level` skips the level frame below to get it quickly).
// The minimap frame is the 100-box demo with the HUD's map camera on top: an orthographic camera
// drawing only the map layer (ground plates and 30 icons) into a 256 x 256 texture; printed: that
// frame against the same frame without the map camera.
//
// Before those, level 4 of "MilitaryMobile 1" is played in a window for a few seconds (the player
// standing at the start, the level's zombies coming), in a child process of its own as the
// executable plays it. After each game frame the same frame is drawn twice more, once drawing every
// renderer on its own (one call per surface, as before static merging and instancing) and once with
// them, in alternating order; each draw is waited for by reading one pixel back. Printed for both:
// draw calls and triangles per frame (exact counts), the milliseconds of drawing per frame and the
// processor time of all the process's threads spent on it (both noisy on a loaded machine; the
// processor time less so), as medians over the frames, and the ratios. A third draw of each frame,
// of either kind in turn, is timed by stage (RenderSystem::timeStages): issuing each stage's GL
// calls and waiting for its pixels, to show where the frame goes. The machine's load and the
// rasteriser's thread count (LP_NUM_THREADS) are printed with them.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/runtime/Engine.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Window.h"
#include "engine/testkit/TestWorld.h"

namespace {

using eng::Vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60;
// The first frames compile shaders on a software rasteriser; they are not what is measured.
constexpr int kWarmUpFrames = 3;
// Boxes of the night scene, its lamps, and the frames of each kind its paired measure takes.
constexpr int kNightBoxes = 100;
constexpr int kNightLamps = 16;
constexpr int kNightPairs = 60;
// The minimap: its layer, texture size, icons and ground plates.
constexpr int kMapLayer = 15;
constexpr int kMapTexels = 256;
constexpr int kMapIcons = 30;
constexpr int kMapPlates = 8;

eng::Window* window() {
  static std::unique_ptr<eng::Window> w = [] {
    auto win = std::make_unique<eng::Window>();
    eng::WindowSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.hidden = true;
    s.resizable = false;
    s.vSyncCount = 0;
    if (!win->open(s)) win.reset();
    return win;
  }();
  return w.get();
}

eng::MeshRenderer& addRenderer(eng::Scene& scene, const char* mesh, Vec3 at, Vec3 size, eng::Color color) {
  auto& o = scene.create(mesh);
  o.transform().setPosition(at);
  auto& r = o.addComponent<eng::MeshRenderer>();
  r.mesh = eng::AssetRef<eng::Mesh>(mesh);
  r.size = size;
  r.color = color;
  r.applyFields();
  return r;
}

void buildDemo(eng::Scene& scene, int boxes) {
  auto& floor = addRenderer(scene, "plane", {0, 0, 0}, {80, 1, 80}, {0.8f, 0.8f, 0.8f, 1});
  floor.texture = eng::AssetRef<eng::Texture>("checker");
  floor.tiling = {20, 20};
  floor.applyFields();
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
  for (int i = 0; i < boxes; ++i) {
    const float x = static_cast<float>(i % side - side / 2) * 2.5f;
    const float z = static_cast<float>(i / side) * 2.5f + 4;
    const eng::Color c{0.3f + 0.7f * static_cast<float>(i % 3) / 2, 0.4f, 0.9f - 0.6f * static_cast<float>(i % 5) / 4, 1};
    addRenderer(scene, "box", {x, 0.5f, z}, Vec3(1), c);
  }
  auto& sun = scene.create("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<eng::Light>().shadows = eng::LightShadows::Soft;
}

// Dims the sun to a moon, lays the ground as 10 m street tiles (as the town's streets are built)
// and adds `lamps` point lights along two rows over the boxes.
void makeNight(eng::Scene& scene, int lamps) {
  for (eng::MeshRenderer* r : scene.findObjectsOfType<eng::MeshRenderer>())
    if (r->object().name == "plane") r->object().setActive(false);
  for (int x = -4; x < 4; ++x)
    for (int z = -4; z < 4; ++z) {
      auto& tile = addRenderer(scene, "plane", {x * 10.0f + 5, 0, z * 10.0f + 5}, {10, 1, 10}, {0.8f, 0.8f, 0.8f, 1});
      tile.texture = eng::AssetRef<eng::Texture>("checker");
      tile.tiling = {2.5f, 2.5f};
      tile.applyFields();
    }
  if (eng::Light* moon = eng::Light::main()) {
    moon->intensity = 0.25f;
    moon->color = {0.6f, 0.7f, 1, 1};
  }
  for (int i = 0; i < lamps; ++i) {
    auto& o = scene.create("Lamp");
    o.transform().setPosition({static_cast<float>(i / 2) * 3.0f - 10, 3, (i % 2) * 12.0f + 4});
    auto& l = o.addComponent<eng::Light>();
    l.type = eng::LightType::Point;
    l.range = 8;
    l.intensity = 1.5f;
    l.color = {1, 0.85f, 0.6f, 1};
  }
}

// The map camera over the player and what it draws: flat plates for the ground and one flat icon
// per enemy, all on the map layer that the main camera leaves out.
void addMinimap(eng::Scene& scene, eng::Camera& main) {
  main.cullingMask = ~(eng::LayerMask{1} << kMapLayer);
  auto& o = scene.create("MinimapCamera");
  o.transform().setPosition({0, 2.5f, 0});
  o.transform().setEulerAngles({90, 0, 0});
  auto& map = o.addComponent<eng::Camera>();
  map.orthographic = true;
  map.orthographicSize = 14;
  map.nearClipPlane = 0.1f;
  map.farClipPlane = 3;
  map.depth = -10;
  map.clearFlags = eng::CameraClear::SolidColor;
  map.cullingMask = eng::LayerMask{1} << kMapLayer;
  map.targetTexture = eng::AssetRef<eng::RenderTexture>(eng::RenderTexture::named("BenchMinimap", kMapTexels, kMapTexels), "BenchMinimap");
  auto flat = [&](const char* mesh, Vec3 at, Vec3 size, eng::Color c) {
    eng::MeshRenderer& r = addRenderer(scene, mesh, at, size, c);
    r.shader = "unlit";
    r.castShadows = false;
    r.applyFields();
    r.object().setLayer(kMapLayer);
    return &r;
  };
  for (int i = 0; i < kMapPlates; ++i)
    flat("box", {static_cast<float>(i % 4) * 10 - 15, 0.2f + 0.01f * static_cast<float>(i), static_cast<float>(i / 4) * 10}, {8, 0.02f, 8},
         {0.4f, 0.4f, 0.35f, 1});
  for (int i = 0; i < kMapIcons; ++i)
    flat("quad", {static_cast<float>(i % 6) * 3 - 8, 2, static_cast<float>(i / 6) * 3 + 2}, {2.4f, 2.4f, 1}, {0.9f, 0.1f, 0.1f, 1})
        ->transform().setEulerAngles({90, 0, 0});
}

eng::Camera& addCamera(eng::Scene& scene) {
  auto& cam = scene.create("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 6, -12});
  cam.transform().lookAt({0, 0, 10});
  return cam.addComponent<eng::Camera>();
}

// `minimap`: -1 leaves the map out of the run entirely, 0 runs its 100-box frame without the map
// camera, 1 with it.
void runFrames(benchmark::State& state, bool demo, int nightLamps = -1, int minimap = -1) {
  if (!window()) {
    state.SkipWithError("no OpenGL context (run with SDL_VIDEODRIVER=offscreen on Mesa)");
    return;
  }
  eng::quality() = {};
  eng::TestWorld world;
  auto& render = world.engine().addSystem<eng::RenderSystem>(window());
  eng::Camera& camera = addCamera(world.scene());
  if (demo) {
    buildDemo(world.scene(), nightLamps >= 0 || minimap >= 0 ? kNightBoxes : static_cast<int>(state.range(0)));
    if (nightLamps >= 0) makeNight(world.scene(), nightLamps);
    if (minimap > 0) addMinimap(world.scene(), camera);
  } else {
    camera.clearFlags = eng::CameraClear::SolidColor;
  }
  world.step(kWarmUpFrames, kFrame);
  benchmark::DoNotOptimize(render.pixel(0, 0));
  for (auto _ : state) {
    world.step(1, kFrame);
    benchmark::DoNotOptimize(render.pixel(kWidth / 2, kHeight / 2));
  }
  state.counters["draws"] = render.stats().drawCalls;
  state.counters["culled"] = render.stats().culled;
}

void BM_ClearOnly(benchmark::State& state) { runFrames(state, false); }
void BM_DemoScene(benchmark::State& state) { runFrames(state, true); }
void BM_NightScene(benchmark::State& state) { runFrames(state, true, static_cast<int>(state.range(0))); }
void BM_Minimap(benchmark::State& state) { runFrames(state, true, -1, static_cast<int>(state.range(0))); }

BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoScene)->Arg(16)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightScene)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minimap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps each run's time per frame, then prints every demo size against the clear-only frame.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred) continue;
      const std::string name = r.benchmark_name();
      const double ms = r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations);
      if (name.rfind("BM_ClearOnly", 0) == 0) {
        clear_ = ms;
      } else if (name.rfind("BM_Minimap", 0) == 0) {
        minimap_[std::stoi(name.substr(name.find('/') + 1))] = ms;
      } else if (name.rfind("BM_NightScene", 0) == 0) {
        night_[std::stoi(name.substr(name.find('/') + 1))] = ms;
      } else {
        const auto slash = name.find('/');
        demo_[slash == std::string::npos ? 0 : std::stoi(name.substr(slash + 1))] = ms;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (clear_ > 0) {
      std::printf("\n%dx%d  clear-only %.3f ms/frame\nboxes  demo ms/frame  demo/clear\n", kWidth, kHeight, clear_);
      for (const auto& [n, ms] : demo_) std::printf("%5d  %13.3f  %10.2f\n", n, ms, ms / clear_);
    }
    if (night_.count(0) && night_.count(16) && night_[0] > 0)
      std::printf("night, %d boxes: moon only %.3f ms/frame, 16 lamps %.3f ms/frame, 16 lamps / moon %.2f\n", kNightBoxes,
                  night_[0], night_[16], night_[16] / night_[0]);
    if (minimap_.count(0) && minimap_.count(1) && minimap_[0] > 0)
      std::printf("minimap, %d boxes: without %.3f ms/frame, with %.3f ms/frame, with / without %.2f (target at most 1.25)\n",
                  kNightBoxes, minimap_[0], minimap_[1], minimap_[1] / minimap_[0]);
  }

 private:
  double clear_ = 0;
  std::map<int, double> demo_;
  std::map<int, double> night_;
  std::map<int, double> minimap_;
};

// The level frame: environment, level, frames played and frames left out while the level loads in.
constexpr int kLevelEnv = 0;
constexpr int kLevelIndex = 4;
constexpr long kLevelFrames = 240;
constexpr long kLevelSettle = 30;

// Processor time of all the process's threads: the rasteriser's work, which the machine's load
// stretches less than the wall time.
double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameFigures {
  std::vector<double> draws, triangles, ms, cpu;
  /// Per stage: issuing and waiting, from the frames drawn with the stage clock on.
  std::vector<double> issue[eng::kRenderStages], wait[eng::kRenderStages];
  void add(const eng::RenderStats& s, double seconds, double processorSeconds) {
    draws.push_back(s.drawCalls);
    triangles.push_back(s.triangles);
    ms.push_back(seconds * 1e3);
    cpu.push_back(processorSeconds * 1e3);
  }
  void addStages(const eng::RenderStats& s) {
    for (int i = 0; i < eng::kRenderStages; ++i) {
      issue[i].push_back(s.stages[static_cast<std::size_t>(i)].issueMs);
      wait[i].push_back(s.stages[static_cast<std::size_t>(i)].waitMs);
    }
  }
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// After each game frame: the frame drawn batched and unbatched (in turn first), each waited for by
// one pixel read back, and a third time with the stage clock on, batched and unbatched on
// alternate frames (its waits would slow the frames the time is taken from).
class LevelProbe : public zedline::FrameProbe {
 public:
  FrameFigures unbatched, batched;
  void started(eng::Engine& engine) override { render_ = engine.system<eng::RenderSystem>(); }
  void afterTick() override {
    if (!render_ || ++frame_ <= kLevelSettle) return;
    const bool batchedFirst = frame_ % 2 == 0;
    measure(batchedFirst);
    measure(!batchedFirst);
    render_->batching = batchedFirst;
    render_->timeStages = true;
    render_->render();
    (batchedFirst ? batched : unbatched).addStages(render_->stats());
    render_->timeStages = false;
    render_->batching = true;
  }

 private:
  void measure(bool batching) {
    render_->batching = batching;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = processSeconds();
    render_->render();
    benchmark::DoNotOptimize(render_->pixel(kWidth / 2, kHeight / 2));
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    (batching ? batched : unbatched).add(render_->stats(), s, processSeconds() - c0);
  }
  eng::RenderSystem* render_ = nullptr;
  long frame_ = 0;
};

void printFigures(const char* name, const FrameFigures& f) {
  std::printf("  %-34s draw calls %4.0f  triangles %6.0f  ms/frame %7.3f  processor ms/frame %7.3f\n", name,
              median(f.draws), median(f.triangles), median(f.ms), median(f.cpu));
}

// Medians per stage of both kinds of frame, issuing + waiting, and their sums.
void printStages(const FrameFigures& before, const FrameFigures& after) {
  std::printf("  stages, ms (issuing + waiting for the pixels), medians over %zu frames each, the frame waited for at each:\n"
              "    %-10s %22s %22s\n", after.issue[0].size(), "stage", "one call per surface", "merged, instanced");
  double sums[2] = {0, 0};
  for (int i = 0; i < eng::kRenderStages; ++i) {
    const FrameFigures* both[2] = {&before, &after};
    double v[2][2];
    for (int k = 0; k < 2; ++k) {
      v[k][0] = median(both[k]->issue[i]);
      v[k][1] = median(both[k]->wait[i]);
      sums[k] += v[k][0] + v[k][1];
    }
    std::printf("    %-10s %9.2f + %9.2f   %9.2f + %9.2f\n", eng::renderStageName(static_cast<eng::RenderStage>(i)), v[0][0],
                v[0][1], v[1][0], v[1][1]);
  }
  std::printf("    %-10s %22.2f %22.2f\n", "sum", sums[0], sums[1]);
}

void printLoad() {
  double one = 0, five = 0, fifteen = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf %lf %lf", &one, &five, &fifteen) != 3) one = five = fifteen = 0;
    std::fclose(f);
  }
  std::printf("  machine load (1, 5, 15 min): %.2f %.2f %.2f; rasteriser threads LP_NUM_THREADS=%s\n", one, five, fifteen,
              std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "(default)");
}

// The night frame with its lamps against the same frame with the lamps switched off, one frame of
// each in turn in one world, so that both see the same load on the machine (a busy machine makes
// the separate runs above differ by more than the lamps cost); medians.

void nightPairs() {
  if (!window()) return;
  eng::quality() = {};
  eng::TestWorld world;
  auto& render = world.engine().addSystem<eng::RenderSystem>(window());
  addCamera(world.scene());
  buildDemo(world.scene(), kNightBoxes);
  makeNight(world.scene(), kNightLamps);
  std::vector<eng::Light*> lamps;
  for (eng::Light* l : world.scene().findObjectsOfType<eng::Light>())
    if (l->isLocal()) lamps.push_back(l);
  // Wall time, and processor time of all the process's threads (the rasteriser's work, which the
  // machine's load stretches less).
  FrameFigures lit, moon;
  auto frame = [&](bool lampsOn, FrameFigures* into) {
    for (eng::Light* l : lamps) l->setEnabled(lampsOn);
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = processSeconds();
    world.step(1, kFrame);
    benchmark::DoNotOptimize(render.pixel(kWidth / 2, kHeight / 2));
    if (!into) return;
    into->ms.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e3);
    into->cpu.push_back((processSeconds() - c0) * 1e3);
    into->draws.push_back(render.stats().drawCalls);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame(i % 2 == 0, nullptr);
  for (int i = 0; i < kNightPairs; ++i) {
    const bool lampsFirst = i % 2 == 0;
    frame(lampsFirst, lampsFirst ? &lit : &moon);
    frame(!lampsFirst, lampsFirst ? &moon : &lit);
  }
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  const double mw = median(moon.ms), lw = median(lit.ms), mc = median(moon.cpu), lc = median(lit.cpu);
  std::printf("night, %d boxes, frames taken in turn (medians of %d), %d lamps / moon only (target at most 1.3):\n"
              "  wall %.3f / %.3f ms/frame = %.2f   processor, all threads %.3f / %.3f ms/frame = %.2f   draws %.0f / %.0f\n\n",
              kNightBoxes, kNightPairs, kNightLamps, lw, mw, ratio(lw, mw), lc, mc, ratio(lc, mc), median(lit.draws),
              median(moon.draws));
  std::fflush(stdout);
}

// Plays the level in a child process (the game keeps process-wide state) and prints its figures.
void levelFrames() {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("bench_render: fork");
    return;
  }
  if (child > 0) {
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("level %d frame: the run failed\n", kLevelIndex);
    return;
  }
  char dir[] = "/tmp/bench_render.XXXXXX";
  if (!mkdtemp(dir)) {
    std::perror("bench_render: mkdtemp");
    _exit(1);
  }
  zedline::Options o;
  o.env = kLevelEnv;
  o.level = kLevelIndex;
  o.frames = kLevelFrames;
  o.width = kWidth;
  o.height = kHeight;
  o.dataDir = dir;
  int status = 0;
  LevelProbe probe;
  {
    zedline::GameApp app(o);
    app.setProbe(&probe);
    status = app.run();
  }
  if (probe.batched.draws.empty()) {
    std::printf("level %d frame: nothing drawn (status %d; run with SDL_VIDEODRIVER=offscreen on Mesa)\n", kLevelIndex, status);
    std::fflush(stdout);
    _exit(1);
  }
  std::printf("\nlevel %d of \"MilitaryMobile 1\", %dx%d, medians over %zu frames:\n", kLevelIndex, kWidth, kHeight,
              probe.batched.draws.size());
  printFigures("one call per surface:", probe.unbatched);
  printFigures("static merged, repeats instanced:", probe.batched);
  const double before = median(probe.unbatched.draws), after = median(probe.batched.draws);
  if (before > 0) std::printf("  draw calls after / before %.3f (target at most 0.333)\n", after / before);
  const double msBefore = median(probe.unbatched.ms), msAfter = median(probe.batched.ms);
  const double cpuBefore = median(probe.unbatched.cpu), cpuAfter = median(probe.batched.cpu);
  if (msBefore > 0 && cpuBefore > 0)
    std::printf("  frame time after / before %.3f, processor time after / before %.3f\n", msAfter / msBefore,
                cpuAfter / cpuBefore);
  printLoad();
  printStages(probe.unbatched, probe.batched);
  std::printf("\n");
  std::fflush(stdout);
  _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  // --no-level leaves out the level frame (it takes the longest), e.g. while timing the night.
  const auto noLevel = std::find_if(argv + 1, argv + argc, [](const char* a) { return std::string_view(a) == "--no-level"; });
  if (noLevel != argv + argc) {
    std::rotate(noLevel, noLevel + 1, argv + argc);
    --argc;
  } else {
    levelFrames();
  }
  nightPairs();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
