#pragma once
// --record / --replay: the inputs of a run stored in a file, and fed back in place of the devices.
#include <filesystem>
#include <memory>
#include <string>

#include "app/RunRecord.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"

namespace eng {
class Engine;
class Scene;
}

namespace zedline {

class InputTape {
 public:
  /// Starts recording into `file` (written when the run ends) a run that starts as `start` says.
  static std::unique_ptr<InputTape> recorder(const std::filesystem::path& file, RunRecord start);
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
  /// The run the tape was recorded from (present false for a tape made by hand).
  const RunRecord& run() const { return run_; }
  /// Called after each engine tick: takes the checkpoints of a recording, and checks a replay
  /// against the tape's. False when the replay has parted from the recording (see divergence()).
  /// With ZEDLINE_HASH_EVERY=N in the environment it also prints "frame F hash: H" every N frames.
  bool afterFrame(eng::Engine& engine);
  /// Saves a recording; prints the world's fingerprint either way. False when the recording
  /// could not be written, or when a replay that ran to the tape's end ends in another world.
  bool finish(eng::Engine& engine);
  /// What parted a replay from its recording; empty while it matches.
  const std::string& divergence() const { return divergence_; }

 private:
  std::filesystem::path file_;
  bool replaying_ = false;
  eng::Vec2 appliedScreen_{0};
  bool warnedScreen_ = false;
  long hashEvery_ = 0;
  long frames_ = 0;
  RunRecord run_;
  std::size_t nextCheck_ = 0;
  std::string divergence_;
  bool check(const RunCheckpoint& recorded, const eng::Scene& scene);
  eng::InputRecorder recorder_;
  eng::InputPlayer player_;
};

}  // namespace zedline
