#pragma once
// Builds keyframed clips in code from a compact description: periodic swings for cycles
// (walks, runs, idles) and key poses for one-shots (attacks, hits, deaths).
//
//   Clip walk = ClipBuilder("Humanoid Walk", 1.0f, true)
//                   .velocity({0, 0, 1.4f})
//                   .swing("LeftUpperLeg", {0, 0, 0}, {25, 0, 0})
//                   .build();
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

namespace eng {

/// Euler angles (degrees) of one bone in a key pose.
struct BoneAngles {
  std::string_view bone;
  Vec3 euler{0};
};

/// A key pose: angles of several bones. `a + b` is a with b's entries replacing a's.
using KeyPose = std::vector<BoneAngles>;
KeyPose operator+(KeyPose base, const KeyPose& overrides);

class ClipBuilder {
 public:
  ClipBuilder(std::string name, float lengthSeconds, bool loop);

  /// Root motion in metres per second (local frame).
  ClipBuilder& velocity(Vec3 v);
  /// Root turn in degrees per second (positive turns right).
  ClipBuilder& turn(float degPerSecond);
  /// Periodic rotation: angles(t) = base + amp * sin(2 pi (cycles * t / length + phase)).
  ClipBuilder& swing(std::string_view bone, Vec3 base, Vec3 amp, float phase = 0, int cycles = 1);
  /// Periodic position offset of the same shape (metres).
  ClipBuilder& sway(std::string_view bone, Vec3 base, Vec3 amp, float phase = 0, int cycles = 1);
  /// Rotation keys for every bone of `pose` at `time` seconds.
  ClipBuilder& pose(float time, const KeyPose& pose);
  /// A position offset key (metres) at `time` seconds.
  ClipBuilder& move(float time, std::string_view bone, Vec3 offset);
  /// An event calling `function` at `time` seconds.
  ClipBuilder& event(float time, std::string function, EventArg arg = {});
  Clip build();

 private:
  ClipTrack& track(std::string_view bone);
  Clip clip_;
};

}  // namespace eng
