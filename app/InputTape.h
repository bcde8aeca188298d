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
  /// The screen size of the tape's first frame (replays; the recording's default otherwise), so
  /// that a replay's window opens at the size the run was recorded at.
  eng::Vec2 firstScreenSize() const;
  /// Called before each engine tick. A replay gives the screen (the window, or the virtual
  /// screen headless) the size the next frame was recorded at whenever the tape's size changes:
  /// the UI layout, the camera's aspect and where a recorded tap lands all follow it.
  void beforeFrame();
  /// The recorded real frame time of the next frame when replaying (so the replay steps alike);
  /// when recording, `fallback` as the float the tape stores.
  double frameDelta(double fallback) const;
  /// True when the tape feeds the inputs (a replay), false when it records.
  bool replaying() const { return replaying_; }
  /// True once a replay has handed out every frame.
  bool replayFinished() const;
  /// Called after each engine tick. With ZEDLINE_HASH_EVERY=N in the environment, prints
  /// "frame F hash: H" every N frames (to find the first frame where two runs part).
  void afterFrame(eng::Engine& engine);
  /// Saves a recording; prints the world's fingerprint either way. False when the recording
  /// could not be written.
  bool finish(eng::Engine& engine);

 private:
  std::filesystem::path file_;
  bool replaying_ = false;
  eng::Vec2 appliedScreen_{0};
  bool warnedScreen_ = false;
  long hashEvery_ = 0;
  long frames_ = 0;
  eng::InputRecorder recorder_;
  eng::InputPlayer player_;
};

}  // namespace zedline
