/*
 * Keeps keys sorted by time and blends between the two that surround the requested time. The
 * constructor and addKey() end in refresh(), which sorts and fills in the smooth tangents;
 * evaluate() relies on that order for its binary search and does not check it.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) { refresh(); }

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::constant(float v) { return Curve({{0, v, 0, 0}}); }

void Curve::refresh() {
  // A stable sort keeps keys of equal time in their given order, which decides the value on each
  // side of a jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Key& k = keys_[i];
    if (!k.smooth) continue;
    float slope = 0;  // the first and the last key stay flat
    if (i > 0 && i + 1 < n) {
      const Key& prev = keys_[i - 1];
      const Key& next = keys_[i + 1];
      const float span = next.time - prev.time;
      // The slope runs between the neighbours and ignores the key's own value: (0, 0) and (4, 2)
      // around it give 0.5.
      slope = span > 0 ? (next.value - prev.value) / span : 0.0f;
    }
    k.inTangent = slope;
    k.outTangent = slope;
  }
}

void Curve::addKey(float time, float value) { addKey(Key{time, value, 0, 0, true}); }

void Curve::addKey(const Key& k) {
  // After keys of equal time, so a key added later wins the segment that starts there.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                             [](float t, const Key& other) { return t < other.time; });
  keys_.insert(at, k);
  refresh();
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  // Written as a negation so that a NaN time also returns here instead of reaching the search.
  if (!(t > keys_.front().time)) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;

  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Key& k) { return x < k.time; });
  // The two tests above guarantee a key on both sides, with a.time <= t < b.time, so span is above
  // zero even when keys share a time.
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  // An infinite tangent makes a step: hold the left value up to the next key.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span.
  // easeInOut(0, 0, 2, 10) at 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float Curve::lastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

}  // namespace eng
