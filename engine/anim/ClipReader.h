#pragma once
// Reads clip files (content/anim/clips/*.json, comments allowed):
//
//   { "clips": [ { "name": "Fire", "length": 0.2, "loop": false,
//                  "rootVelocity": [0, 0, 0], "rootTurn": 0,
//                  "tracks": [ { "target": "", "position": [[0, 0, 0, 0], [0.05, 0, 0.01, -0.05]],
//                                              "rotation": [[0, 0, 0, 0], [0.05, -6, 0, 0]] } ],
//                  "events": [ { "time": 0.1, "function": "PlayStep", "int": 1 } ] } ] }
//
// Keys are [time, x, y, z]: seconds, then metres (position) or Euler degrees (rotation).
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

namespace eng {

class ClipReader {
 public:
  /// Parses one clip file. On failure returns false and sets `error` to one message naming the
  /// file and the clip.
  static bool read(std::string_view text, std::string_view fileName, std::vector<Clip>& out, std::string& error);
};

}  // namespace eng
