#include "engine/core/Time.h"

#include <cmath>

namespace eng {

Time& time() {
  static Time t;
  return t;
}

void Time::beginFrame(double realDelta) {
  if (realDelta < 0 || !std::isfinite(realDelta)) realDelta = 0;
  if (maxFrameDelta > 0 && realDelta > maxFrameDelta) realDelta = maxFrameDelta;
  unscaledDelta_ = realDelta;
  delta_ = realDelta * scale_;
  unscaledNow_ += realDelta;
  now_ += delta_;
  accumulator_ += delta_;
  ++frame_;
}

int Time::takeFixedSteps() {
  const double step = fixedDelta_;
  if (step <= 0) return 0;
  // Counted in double and capped before the cast: a huge frame must not reach an int overflow.
  const double due = std::floor((accumulator_ + kTimeEpsilon) / step);
  if (!(due > 0)) return 0;
  if (due > kMaxFixedStepsPerFrame) {
    accumulator_ = 0;
    return kMaxFixedStepsPerFrame;
  }
  const int n = static_cast<int>(due);
  accumulator_ -= n * step;
  if (accumulator_ < 0) accumulator_ = 0;
  return n;
}

void Time::reset() {
  *this = Time{};
}

}  // namespace eng
