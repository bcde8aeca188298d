/*
 * Keeps one process-wide list of world-space lines that line() and ray() fill only while the flag
 * is on. The renderer reads it through queued(), and expire() then removes what has had its time.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/DebugLineQueue.h"

namespace eng::debugdraw {

namespace {
// A headless run with the flag on never expires lines; the cap keeps that from growing forever.
constexpr std::size_t kMaxLines = 1 << 16;

struct State {
  bool on = false;
  std::vector<QueuedLine> lines;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void line(Vec3 a, Vec3 b, Color color, float seconds) {
  State& s = state();
  if (!s.on || s.lines.size() >= kMaxLines) return;
  // A duration of zero or less stores -1, which the next expire() drops whatever the time; 2
  // seconds queued at 10.0 stores 12.0.
  s.lines.push_back({a, b, color, seconds > 0 ? time().unscaledNow() + seconds : -1.0});
}

void ray(Vec3 from, Vec3 dir, Color color, float seconds) { line(from, from + dir, color, seconds); }

void setEnabled(bool on) {
  state().on = on;
  if (!on) state().lines.clear();
}

bool enabled() { return state().on; }
void clear() { state().lines.clear(); }

const std::vector<QueuedLine>& queued() { return state().lines; }

void expire(double unscaledNow) {
  std::erase_if(state().lines, [unscaledNow](const QueuedLine& l) { return l.until < 0 || l.until <= unscaledNow; });
}

}  // namespace eng::debugdraw
