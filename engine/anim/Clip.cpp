/*
 * Turns a playback time into position and rotation offsets per track, and makes mirrored copies of
 * clips. Playback time first goes through localTime, and the result goes to the two samplers,
 * which hold the end keys outside the keyed range and interpolate inside it. Sampling relies on
 * keys in time order, which sortKeys establishes.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/HumanBone.h"

namespace eng {

namespace {
template <class K>
void sortByTime(std::vector<K>& keys) {
  // Stable, so two keys at one time keep their order and act as a jump from the first value to the
  // second.
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// Index of the last key at or before t (keys not empty, t inside the keyed range).
template <class K>
std::size_t segmentStart(const std::vector<K>& keys, float t) {
  // With keys at 0, 0.5 and 1 and t = 0.6, the first later key is index 2, so the segment starts
  // at index 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (it - keys.begin()) - 1));
}
}  // namespace

float Clip::localTime(float playTime) const {
  if (length <= 0) return 0;
  if (loop) {
    // fmod keeps the sign of playTime: -0.25 in a loop of 1 s stays -0.25 and is then lifted to
    // 0.75.
    const float t = std::fmod(playTime, length);
    return t < 0 ? t + length : t;
  }
  return std::clamp(playTime, 0.0f, length);
}

Vec3 Clip::samplePosition(const ClipTrack& track, float t) const {
  const auto& k = track.position;
  if (k.empty()) return Vec3(0);
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  const std::size_t i = segmentStart(k, t);
  const float span = k[i + 1].time - k[i].time;
  const float f = span > 0 ? (t - k[i].time) / span : 0;
  return k[i].value + (k[i + 1].value - k[i].value) * f;
}

Quat Clip::sampleRotation(const ClipTrack& track, float t) const {
  const auto& k = track.rotation;
  if (k.empty()) return Quat(1, 0, 0, 0);
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  const std::size_t i = segmentStart(k, t);
  const float span = k[i + 1].time - k[i].time;
  const float f = span > 0 ? (t - k[i].time) / span : 0;
  return glm::normalize(glm::slerp(k[i].value, k[i + 1].value, f));
}

void Clip::sortKeys() {
  for (auto& tr : tracks) {
    sortByTime(tr.position);
    sortByTime(tr.rotation);
  }
  sortByTime(events);
}

// Keeps turns about x and reverses those about y and z: 30 degrees about y becomes -30.
Quat mirrorRotation(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }

Clip mirrorClip(const Clip& clip, std::string name) {
  Clip m = clip;
  m.name = std::move(name);
  for (auto& tr : m.tracks) {
    tr.target = mirrorBoneName(tr.target);
    for (auto& k : tr.position) k.value.x = -k.value.x;
    for (auto& k : tr.rotation) k.value = mirrorRotation(k.value);
  }
  m.rootVelocity.x = -m.rootVelocity.x;
  m.rootTurn = -m.rootTurn;
  return m;
}

}  // namespace eng
