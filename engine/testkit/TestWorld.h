#pragma once
// A headless world for tests: an Engine with a virtual clock stepped frame by frame.
//
//   eng::TestWorld w;                         // fresh engine, time reset, log captured
//   auto& o = w.scene().create("Thing");
//   w.step(5, 0.02);                          // five frames of 0.02 s
//   EXPECT_TRUE(w.log().contains("Nothing found"));
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace eng {

class TestWorld {
 public:
  TestWorld();
  ~TestWorld();

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  log::Capture& log() { return log_; }

  /// Runs `frames` frames of `dt` seconds each.
  void step(int frames = 1, double dt = 0.02);
  /// Runs frames of `dt` until `seconds` of real time have passed (rounded to whole frames).
  void run(double seconds, double dt = 0.02);
  /// Runs frames until pred() is true or maxFrames pass; returns whether pred became true.
  bool runUntil(const std::function<bool()>& pred, int maxFrames = 10000, double dt = 0.02);

  /// Resets process-wide statics of the game between tests (hooks added by game code).
  static void addStaticReset(std::function<void()> fn);
  static void resetStatics();

 private:
  log::Capture log_;
  Engine engine_;
};

}  // namespace eng
