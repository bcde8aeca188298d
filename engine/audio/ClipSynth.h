#pragma once
// Makes the game's sounds by name when no recorded file exists: shots, explosion, reload parts,
// footsteps, voices, doors, pickups, menu sounds and two music loops.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;

class ClipSynth {
 public:
  /// A fresh clip for `name`, or nullptr when no recipe has that name. The same name always
  /// gives the same samples.
  static std::shared_ptr<AudioClip> make(std::string_view name);
  /// Every name a recipe exists for, in a stable order.
  static std::vector<std::string> names();
};

}  // namespace eng
