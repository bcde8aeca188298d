/*
 * Collects keys, root motion and events in one clip through chained calls. swing and sway sample a
 * sine wave over the whole clip, while pose and move add single keys; all four append to the one
 * track per bone that track finds or creates. Keys may be added in any order, because build sorts
 * them before handing out a copy.
 */
#include "engine/anim/ClipBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

namespace {
// Keys per cycle of a periodic track: dense enough that linear keys read as a smooth wave.
constexpr int kKeysPerCycle = 16;

// u runs from 0 to 1 over the clip, and phase is in cycles: 0.25 starts the wave at base + amp.
Vec3 wave(Vec3 base, Vec3 amp, float phase, int cycles, float u) {
  return base + amp * std::sin(2 * mathx::kPi * (static_cast<float>(cycles) * u + phase));
}
}  // namespace

KeyPose operator+(KeyPose base, const KeyPose& overrides) {
  for (const BoneAngles& o : overrides) {
    // An override replaces all three angles of its bone, including those it leaves at zero.
    auto it = std::find_if(base.begin(), base.end(), [&](const BoneAngles& b) { return b.bone == o.bone; });
    if (it != base.end()) it->euler = o.euler;
    else base.push_back(o);
  }
  return base;
}

ClipBuilder::ClipBuilder(std::string name, float lengthSeconds, bool loop) {
  clip_.name = std::move(name);
  clip_.length = lengthSeconds;
  clip_.loop = loop;
}

// The reference holds only until the next new bone, since adding a track can move the vector's
// elements.
ClipTrack& ClipBuilder::track(std::string_view bone) {
  for (ClipTrack& t : clip_.tracks)
    if (t.target == bone) return t;
  clip_.tracks.push_back(ClipTrack{std::string(bone), {}, {}});
  return clip_.tracks.back();
}

ClipBuilder& ClipBuilder::velocity(Vec3 v) {
  clip_.rootVelocity = v;
  return *this;
}

ClipBuilder& ClipBuilder::turn(float degPerSecond) {
  clip_.rootTurn = degPerSecond;
  return *this;
}

ClipBuilder& ClipBuilder::swing(std::string_view bone, Vec3 base, Vec3 amp, float phase, int cycles) {
  ClipTrack& t = track(bone);
  const int n = kKeysPerCycle * std::max(1, cycles);
  // Includes i = n, so the last key sits at the clip's length and repeats the first pose, closing
  // the loop; 2 cycles give 33 keys.
  for (int i = 0; i <= n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    t.rotation.push_back({u * clip_.length, mathx::euler(wave(base, amp, phase, cycles, u))});
  }
  return *this;
}

ClipBuilder& ClipBuilder::sway(std::string_view bone, Vec3 base, Vec3 amp, float phase, int cycles) {
  ClipTrack& t = track(bone);
  const int n = kKeysPerCycle * std::max(1, cycles);
  for (int i = 0; i <= n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    t.position.push_back({u * clip_.length, wave(base, amp, phase, cycles, u)});
  }
  return *this;
}

ClipBuilder& ClipBuilder::pose(float time, const KeyPose& pose) {
  for (const BoneAngles& b : pose) track(b.bone).rotation.push_back({time, mathx::euler(b.euler)});
  return *this;
}

ClipBuilder& ClipBuilder::move(float time, std::string_view bone, Vec3 offset) {
  track(bone).position.push_back({time, offset});
  return *this;
}

ClipBuilder& ClipBuilder::event(float time, std::string function, EventArg arg) {
  clip_.events.push_back({time, std::move(function), std::move(arg)});
  return *this;
}

Clip ClipBuilder::build() {
  clip_.sortKeys();
  return clip_;
}

}  // namespace eng
