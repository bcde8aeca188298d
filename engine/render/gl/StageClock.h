#pragma once
// Internal: times the stages of a frame for RenderSystem::timeStages. mark() closes the stage that
// ran since the last mark: the time up to the call is its issuing, a glFinish its waiting.
#include <chrono>

#include "engine/render/RenderSystem.h"

namespace eng::gl {

class StageClock {
 public:
  /// Starts a frame; off, mark() does nothing (no wait).
  void start(bool on, RenderStats& stats);
  void mark(RenderStage stage);

 private:
  using Clock = std::chrono::steady_clock;
  RenderStats* stats_ = nullptr;
  Clock::time_point last_;
};

}  // namespace eng::gl
