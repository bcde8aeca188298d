#pragma once
// --record / --replay: the inputs of a run stored in a file, and fed back in place of the devices.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"

namespace eng {
class Engine;
}

namespace zedline {

class InputTape {
 public:
  /// Starts recording into `file` (written when the run ends).
  static std::unique_ptr<InputTape> recorder(const std::filesystem::path& file);
  /// Loads a recording; nullptr with `error` set when the file is missing or broken.
  static std::unique_ptr<InputTape> load(const std::filesystem::path& file, std::string& error);

  /// Connects the tape to the engine's input system.
  void attach(eng::Engine& engine);
  /// The recorded real frame time of the next frame when replaying (so the replay steps alike),
  /// else `fallback`.
  double frameDelta(double fallback) const;
  /// True once a replay has handed out every frame.
  bool replayFinished() const;
  /// Saves a recording; prints the world's fingerprint either way.
  void finish(eng::Engine& engine);

 private:
  std::filesystem::path file_;
  bool replaying_ = false;
  eng::InputRecorder recorder_;
  eng::InputPlayer player_;
};

}  // namespace zedline
