/*
 * Sets up and drives a headless engine for tests. The constructor clears leftover global state
 * before a test touches the world, and the stepping methods then advance the engine by a delta the
 * test picks, settling after each tick. Reset hooks live in one process-wide list that outlasts
 * each world and run at both ends of its life.
 */
#include "engine/testkit/TestWorld.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"

namespace eng {

namespace {
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

TestWorld::TestWorld() {
  log::resetOnce();
  log::setQuiet(true);
  resetStatics();
  time().maxFrameDelta = 0;  // tests choose their frame delta exactly
  // The game's layers, tags and inputs, loaded once per process.
  static const bool loaded = [] {
    const std::string error = loadProjectSettings(contentDir() / "project.json");
    if (!error.empty()) log::error(error);
    return error.empty();
  }();
  (void)loaded;
}

TestWorld::~TestWorld() { resetStatics(); }

void TestWorld::step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    engine_.tick(dt);
    engine_.settle();
  }
}

void TestWorld::run(double seconds, double dt) {
  // Rounding matters because 0.3 / 0.1 comes out just below 3 in doubles, and truncation would
  // lose a frame.
  const int frames = static_cast<int>(std::llround(seconds / dt));
  step(frames, dt);
}

bool TestWorld::runUntil(const std::function<bool()>& pred, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    engine_.tick(dt);
    engine_.settle();
  }
  // Checks once more, since the last frame may have satisfied pred.
  return pred();
}

void TestWorld::addStaticReset(std::function<void()> fn) { resets().push_back(std::move(fn)); }

void TestWorld::resetStatics() {
  for (auto& fn : resets()) fn();
}

}  // namespace eng
