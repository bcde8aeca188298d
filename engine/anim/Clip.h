#pragma once
// A keyframed clip: local position and rotation offsets for named objects, a constant root
// velocity for root motion, and events that call named operations on the object's behaviours.
//
// Offsets are relative to each object's rest pose (captured when a player first binds it):
// position = rest + offset, rotation = rest * offset. A track's target is a path below the
// animated object ("" is the object itself, "Grip/Slide" a path) or a bone name found anywhere
// below it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/EventArg.h"
#include "engine/scene/SceneObject.h"  // EventArg holds a Ref<SceneObject>

namespace eng {

struct Vec3Key {
  float time = 0;  // seconds from the clip start
  Vec3 value{0};
};

struct QuatKey {
  float time = 0;  // seconds from the clip start
  Quat value{1, 0, 0, 0};
};

struct ClipTrack {
  std::string target;
  std::vector<Vec3Key> position;  // sorted by time; empty = no position offset
  std::vector<QuatKey> rotation;  // sorted by time; empty = no rotation offset
};

/// Calls `function` on the object's behaviours when playback passes `time`.
struct ClipEvent {
  float time = 0;  // seconds from the clip start
  std::string function;
  EventArg arg;
};

struct Clip {
  std::string name;
  float length = 1;  // seconds, > 0
  bool loop = false;
  std::vector<ClipTrack> tracks;
  /// Root motion: metres per second in the animated object's local frame.
  Vec3 rootVelocity{0};
  /// Root motion: degrees per second about the world up axis (positive turns right).
  float rootTurn = 0;
  std::vector<ClipEvent> events;

  /// Clip-local time for a playback time: wrapped for loops, clamped to [0, length] otherwise.
  float localTime(float playTime) const;
  Vec3 samplePosition(const ClipTrack& track, float localTime) const;
  Quat sampleRotation(const ClipTrack& track, float localTime) const;
  /// Sorts keys and events by time (call after building a clip by hand).
  void sortKeys();
};

/// The left-right mirror image of a clip: targets with "Left" and "Right" swap, offsets and root
/// motion are reflected across the character's x = 0 plane.
Clip mirrorClip(const Clip& clip, std::string name);

/// Reflection of a rotation across the x = 0 plane.
Quat mirrorRotation(const Quat& q);

}  // namespace eng
