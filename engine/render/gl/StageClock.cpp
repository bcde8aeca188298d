/*
 * Splits a stage's time into issuing and waiting with a glFinish between two clock readings;
 * start() must come before the frame's first mark().
 */
#include "engine/render/gl/StageClock.h"

#include "engine/render/gl/Gl.h"

namespace eng::gl {

void StageClock::start(bool on, RenderStats& stats) {
  stats_ = on ? &stats : nullptr;
  if (on) {
    glFinish();
    last_ = Clock::now();
  }
}

void StageClock::mark(RenderStage stage) {
  if (!stats_) return;
  const Clock::time_point issued = Clock::now();
  glFinish();
  const Clock::time_point done = Clock::now();
  StageTime& t = stats_->stages[static_cast<int>(stage)];
  t.issueMs += std::chrono::duration<double, std::milli>(issued - last_).count();
  t.waitMs += std::chrono::duration<double, std::milli>(done - issued).count();
  // Starting from done keeps this wait out of the next stage's issue time.
  last_ = done;
}

}  // namespace eng::gl
