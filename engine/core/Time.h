#pragma once
// The engine clock. Game time and the fixed-step accumulator are kept in double so that five
// steps of 0.02 s make exactly 0.1 s (due times are reached within kTimeEpsilon).
#include <cstdint>

namespace eng {

inline constexpr double kTimeEpsilon = 1e-6;
/// Most physics steps one frame runs (1 s of game time at the default step). A longer frame
/// drops the rest of its time from the simulation, so one stalled or hostile frame cannot run
/// millions of steps; game time and timers still count the whole frame.
inline constexpr int kMaxFixedStepsPerFrame = 50;

class Time {
 public:
  /// Scaled seconds of this frame (inside a physics step: the fixed step).
  float delta() const { return inFixedStep_ ? fixedDelta_ : static_cast<float>(delta_); }
  /// Real seconds of this frame, ignoring the time scale (clamped to maxFrameDelta).
  float unscaledDelta() const { return static_cast<float>(unscaledDelta_); }
  /// Seconds of game time per physics step (0.02 by default).
  float fixedDelta() const { return fixedDelta_; }
  void setFixedDelta(float s) { fixedDelta_ = s; }
  /// Global factor on game time: 1 playing, 0 paused.
  float scale() const { return scale_; }
  void setScale(float s) { scale_ = s < 0 ? 0 : s; }
  /// Scaled seconds since the engine started.
  double now() const { return now_; }
  /// Unscaled seconds since the engine started.
  double unscaledNow() const { return unscaledNow_; }
  /// Number of frames begun so far.
  std::uint64_t frame() const { return frame_; }
  /// A real frame longer than this is clamped to it; 0 or less turns the clamp off.
  double maxFrameDelta = 1.0 / 3.0;
  /// True while physics-step behaviours and the simulation run.
  bool inFixedStep() const { return inFixedStep_; }

  // Driven by the frame loop.
  void beginFrame(double realDelta);
  /// The physics steps due this frame, at most kMaxFixedStepsPerFrame.
  int takeFixedSteps();
  void setInFixedStep(bool on) { inFixedStep_ = on; }
  void reset();

 private:
  double delta_ = 0, unscaledDelta_ = 0, now_ = 0, unscaledNow_ = 0, accumulator_ = 0;
  float fixedDelta_ = 0.02f;
  float scale_ = 1;
  std::uint64_t frame_ = 0;
  bool inFixedStep_ = false;
};

/// The process-wide clock.
Time& time();

}  // namespace eng
