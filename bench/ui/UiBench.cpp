// Cost of a heads-up display of 200 widgets (images, labels, sliders in grids and stacks under
// canvas groups) per frame: the layout pass, building the ImGui draw lists (no GL needed), and,
// where a window can be made, drawing it into the frame. The baseline is the same 200 rectangles
// computed from their anchors on plain arrays. Printed: microseconds per frame and the ratios
// layout / plain, lists / layout and GL frame / lists.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/VerticalLayout.h"

namespace {

using eng::Vec2;

// Must equal the number of Image and Text components buildHud makes: 50 + 50 in the grid, 40 in
// the stack, 10 * 2 for the sliders, 40 loose. buildHud has its own literal counts, so change both
// together.
constexpr int kWidgets = 200;

eng::RectTransform& addRect(eng::Scene& s, eng::SceneObject& parent, Vec2 size, Vec2 pos = {0, 0}) {
  auto& r = s.create("W", &parent.transform()).addComponent<eng::RectTransform>();
  r.sizeDelta = size;
  r.anchoredPosition = pos;
  return r;
}

/// 200 graphics: a grid of 50 icons with labels (inventory-like), a stack of 40 labels (pickup
/// messages), 10 sliders with their fill, and 40 loose images.
void buildHud(eng::Scene& s) {
  auto& root = s.create("HUD");
  root.addComponent<eng::Canvas>().referenceResolution = {1280, 720};
  root.addComponent<eng::RectTransform>();
  root.addComponent<eng::CanvasGroup>();

  // Ten cells of 56 with nine gaps of 4 take 596 of the 600 units of width.
  auto& grid = addRect(s, root, {600, 600}, {-300, 0});
  auto& g = grid.object().addComponent<eng::GridLayout>();
  g.cellSize = {56, 56};
  g.spacing = {4, 4};
  grid.object().addComponent<eng::CanvasGroup>().alpha = 0.9f;
  for (int i = 0; i < 50; ++i) {
    auto& cell = addRect(s, grid.object(), {1, 1});
    cell.object().addComponent<eng::Image>().sprite = "RoundedRect";
    auto& label = addRect(s, cell.object(), {56, 20}).object().addComponent<eng::Text>();
    label.text = "x" + std::to_string(i);
    label.fontSize = 14;
  }
  // The starting height of 10 is far below what the labels need: 40 * 18 + 39 * 2 = 798.
  auto& stack = addRect(s, root, {300, 10}, {400, 200});
  auto& v = stack.object().addComponent<eng::VerticalLayout>();
  v.spacing = 2;
  v.fitToContent = true;
  for (int i = 0; i < 40; ++i) {
    auto& t = addRect(s, stack.object(), {300, 18}).object().addComponent<eng::Text>();
    t.text = "Picked <size=16>Ammo</size> " + std::to_string(i);
  }
  for (int i = 0; i < 10; ++i) {
    auto& body = addRect(s, root, {200, 16}, {400, -100.0f - 20.0f * static_cast<float>(i)});
    body.object().addComponent<eng::Image>();
    auto& area = addRect(s, body.object(), {0, 0});
    // Anchors from 0 to 1 with a zero size make the area span its parent: (1 - 0) * 200 + 0 = 200
    // wide.
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.object().name = "Fill Area";
    auto& fill = addRect(s, area.object(), {0, 0});
    fill.object().name = "Fill";
    fill.object().addComponent<eng::Image>().color = eng::Color::red();
    // The values run from 0 to 0.9, so the sliders differ in how full they are.
    body.object().addComponent<eng::Slider>().setValue(0.1f * static_cast<float>(i));
  }
  // A step of 30 leaves 6 units between images 24 wide; x runs from -600 to 570.
  for (int i = 0; i < 40; ++i)
    addRect(s, root, {24, 24}, {-600.0f + 30.0f * static_cast<float>(i), 320}).object().addComponent<eng::Image>().sprite =
        "Circle";
}

// One node of the baseline. The parent is an index into the same vector, -1 for the root, and the
// out fields hold the result that children read.
struct PlainRect {
  Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, pos{0}, size{56, 56};
  int parent = -1;
  Vec2 outMin{0}, outSize{0};
};

void BM_PlainRects(benchmark::State& state) {
  std::vector<PlainRect> rects(kWidgets + 1);
  rects[0].size = {1280, 720};
  // Rects 1 to 3 hang from the root, 4 to 7 from rect 1, and so on. As i / 4 is below i, one
  // forward pass finds each parent's result already computed.
  for (int i = 1; i <= kWidgets; ++i) rects[i].parent = i / 4;  // a shallow tree, parents first
  for (auto _ : state) {
    for (PlainRect& r : rects) {
      Vec2 pMin{0}, pSize{1280, 720};
      if (r.parent >= 0) {
        pMin = rects[r.parent].outMin;
        pSize = rects[r.parent].outSize;
      }
      // With both anchors at 0.5 the parent's size adds nothing and the rect stays 56 x 56. Under
      // the 1280 x 720 root its corner is then 640 - 28 = 612, 360 - 28 = 332.
      r.outSize = (r.anchorMax - r.anchorMin) * pSize + r.size;
      r.outMin = pMin + glm::mix(r.anchorMin, r.anchorMax, r.pivot) * pSize + r.pos - r.pivot * r.outSize;
    }
    // Without a use of the result the compiler could drop the whole computation.
    benchmark::DoNotOptimize(rects.back().outMin);
  }
}

void BM_HudLayout(benchmark::State& state) {
  eng::TestWorld world;
  auto& ui = world.engine().addSystem<eng::UiSystem>();
  buildHud(world.scene());
  // One whole frame runs before timing, so first-frame work stays out of the figure. The loop then
  // lays out a HUD that nothing changes between iterations.
  world.step(1, 1.0 / 60);
  for (auto _ : state) ui.layout();
  state.counters["graphics"] = static_cast<double>(ui.tree().items().size());
}

void BM_HudDrawLists(benchmark::State& state) {
  eng::TestWorld world;
  auto& ui = world.engine().addSystem<eng::UiSystem>();
  buildHud(world.scene());
  world.step(1, 1.0 / 60);
  // This build is outside the timed loop; the counters below come from the last build in it.
  eng::UiDrawStats stats = ui.buildDrawLists();
  for (auto _ : state) stats = ui.buildDrawLists();
  state.counters["vertices"] = stats.vertices;
  state.counters["commands"] = stats.commands;
}

// Opens the hidden window on the first call and keeps it until the process exits. A failed attempt
// is kept as null and not retried.
eng::Window* window() {
  static std::unique_ptr<eng::Window> w = [] {
    auto win = std::make_unique<eng::Window>();
    eng::WindowSettings s;
    s.hidden = true;
    s.resizable = false;
    s.vSyncCount = 0;
    if (!win->open(s)) win.reset();
    return win;
  }();
  return w.get();
}

void BM_HudGlFrame(benchmark::State& state) {
  if (!window()) {
    // A skipped run is flagged as an error, so the reporter leaves it out and prints no GL
    // figures.
    state.SkipWithError("no OpenGL context (headless: layout and lists only)");
    return;
  }
  eng::TestWorld world;
  auto& ui = world.engine().addSystem<eng::UiSystem>();
  auto& render = world.engine().addSystem<eng::RenderSystem>(window());
  render.showFrames = false;
  buildHud(world.scene());
  world.step(3, 1.0 / 60);  // shader compilation is not what is measured
  for (auto _ : state) {
    ui.draw(window()->width(), window()->height());
    // GL may queue commands and return early; reading a pixel back makes the iteration include the
    // drawing itself.
    benchmark::DoNotOptimize(render.pixel(0, 0));
  }
}

// The reporter looks results up by these function names, so a renamed benchmark would read as 0
// there.
BENCHMARK(BM_PlainRects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudDrawLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudGlFrame)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The accumulated time is in seconds over all iterations: 0.5 s over 100000 iterations gives 5
  // microseconds. If a name is reported again, the later run replaces the earlier.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred)
        us_[r.benchmark_name()] = r.real_accumulated_time * 1e6 / static_cast<double>(r.iterations);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // A benchmark that was filtered out or skipped reads as 0, and the checks below then leave out
    // the ratios that would divide by it.
    auto get = [&](const char* n) { return us_.contains(n) ? us_[n] : 0.0; };
    const double plain = get("BM_PlainRects"), layout = get("BM_HudLayout"), lists = get("BM_HudDrawLists"),
                 gl = get("BM_HudGlFrame");
    std::printf("\nHUD of %d widgets, microseconds per frame\n", kWidgets);
    std::printf("plain rects %.2f  layout %.2f  draw lists %.2f", plain, layout, lists);
    if (gl > 0) std::printf("  GL frame %.2f", gl);
    std::printf("\n");
    if (plain > 0) std::printf("layout / plain rects  %.1f\n", layout / plain);
    if (layout > 0) std::printf("lists / layout        %.2f\n", lists / layout);
    if (gl > 0 && lists > 0) std::printf("GL frame / lists      %.2f\n", gl / lists);
  }

 private:
  std::map<std::string, double> us_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows from argv, so whatever is left is a mistyped or
  // unsupported argument and ends the run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
