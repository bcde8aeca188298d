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
  int n = static_cast<int>(std::floor((accumulator_ + kTimeEpsilon) / step));
  if (n < 0) n = 0;
  accumulator_ -= n * step;
  if (accumulator_ < 0) accumulator_ = 0;
  return n;
}

void Time::reset() {
  *this = Time{};
}

}  // namespace eng
