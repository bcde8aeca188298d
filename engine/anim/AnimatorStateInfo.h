#pragma once
// What an animator reports about a playing state.
#include <string_view>

namespace eng {

struct AnimatorStateInfo {
  /// State name as written in the controller file ("" when the layer plays nothing).
  std::string_view name;
  std::string_view tag;
  int layer = 0;
  /// Plays of the state so far: 0.5 is half way through the first, 1 the end of it. Keeps
  /// growing past 1 (a one-shot clip then holds its last pose).
  float normalizedTime = 0;
  /// Seconds of one play at speed 1.
  float length = 0;
  /// Playback speed of the state (state speed times its speed parameter).
  float speed = 1;
  bool loop = false;

  bool isName(std::string_view n) const { return name == n; }
  bool isTag(std::string_view t) const { return tag == t; }
  bool valid() const { return !name.empty(); }
};

}  // namespace eng
