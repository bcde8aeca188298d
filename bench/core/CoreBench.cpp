// Behaviour dispatch and template cloning, each beside a plain-C++ baseline measured in the same
// run: "ratio" is the engine's cost over the baseline's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/testkit/TestWorld.h"

namespace {

// The counter gives each call a visible effect. Only speed is offered to a field visitor, not
// ticks.
struct Counter : eng::Behaviour {
  int ticks = 0;
  float speed = 1;
  void onFrame() override { ++ticks; }
  void fields(eng::FieldVisitor& v) override { v("speed", speed); }
};
ENG_COMPONENT(Counter);

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void onFrame() = 0;
};
struct PlainCounter : PlainBase {
  int ticks = 0;
  void onFrame() override { ++ticks; }
};

// Returns the mean wall time of one call in seconds, loop overhead included; repeats must be above
// zero.
template <class F>
double secondsPer(F&& f, int repeats) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / repeats;
}

void BM_BehaviourDispatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::TestWorld world;
  for (int i = 0; i < n; ++i) world.scene().create("B").addComponent<Counter>();
  world.step(1);  // first-frame calls out of the way

  std::vector<std::unique_ptr<PlainBase>> plain;
  for (int i = 0; i < n; ++i) plain.push_back(std::make_unique<PlainCounter>());
  // One measured pass calls all n objects, and 200 passes are averaged. ClobberMemory makes the
  // compiler treat the counters as observed after each pass, so it cannot merge the increments of
  // several passes.
  const double baseline = secondsPer(
      [&] {
        for (auto& p : plain) p->onFrame();
        benchmark::ClobberMemory();
      },
      200);

  // Timed by hand as well, because the counters below need the time per frame inside this
  // function.
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) world.engine().tick(0.02);
  const double perFrame =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / static_cast<double>(state.iterations());
  state.counters["ns_per_behaviour"] = perFrame / n * 1e9;
  state.counters["baseline_ns_per_call"] = baseline / n * 1e9;
  // Both times cover n objects, so n cancels out. With n = 10000, a frame of 0.5 ms would show as
  // 50 ns per behaviour.
  state.counters["ratio"] = perFrame / baseline;
  state.SetLabel("a frame with one physics step (frame + step calls); baseline: plain virtual calls");
}
BENCHMARK(BM_BehaviourDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Object i hangs under object i / 3, which always exists already: 1 and 2 go under the root, 3 to
// 5 under 1, 6 to 8 under 2. The root is created inactive.
eng::SceneObject& makeTemplate(eng::Scene& s, int objects) {
  auto& root = s.createInactive("Template");
  std::vector<eng::SceneObject*> all{&root};
  for (int i = 1; i < objects; ++i) {
    auto& o = s.create("Part " + std::to_string(i), &all[static_cast<std::size_t>(i / 3)]->transform());
    o.addComponent<Counter>();
    all.push_back(&o);
  }
  return root;
}

// The child pointers do not own; the vector built in the baseline owns every node.
struct PlainNode {
  std::string name;
  std::vector<PlainNode*> children;
  std::unique_ptr<PlainCounter> component;
};

void BM_CloneTemplate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::TestWorld world;
  eng::SceneObject& tmpl = makeTemplate(world.scene(), n);
  const double baseline = secondsPer(
      [&] {
        std::vector<std::unique_ptr<PlainNode>> nodes;
        for (int i = 0; i < n; ++i) {
          auto node = std::make_unique<PlainNode>();
          node->name = "Part " + std::to_string(i);
          node->component = std::make_unique<PlainCounter>();
          // The raw pointer stays valid after the move below, since only ownership passes to the
          // vector, not the node itself.
          if (i > 0) nodes[static_cast<std::size_t>(i / 3)]->children.push_back(node.get());
          nodes.push_back(std::move(node));
        }
        // The vector dies at the end of each call, so the baseline pays for freeing the tree too,
        // as the clone loop does with its destroy.
        benchmark::DoNotOptimize(nodes.data());
      },
      2000);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    eng::SceneObject& copy = world.scene().clone(tmpl);
    // Destroying each copy inside the loop keeps the scene the same size for every iteration.
    world.scene().destroyImmediate(copy);
  }
  const double perClone =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / static_cast<double>(state.iterations());
  state.counters["baseline_us"] = baseline * 1e6;
  state.counters["ratio"] = perClone / baseline;
  state.SetLabel("clone + destroy; baseline = the same tree as plain allocations");
}
BENCHMARK(BM_CloneTemplate)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
