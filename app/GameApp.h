#pragma once
// Sets the engine up (systems, project settings, saved data), picks the first scene and runs the
// frame loop: real time in a window, a virtual clock headless.
#include <memory>
#include <vector>
#include <string>

#include "app/Options.h"

namespace eng {
class Engine;
class Window;
}  // namespace eng

namespace zedline {

class AutoplayBot;
class InputTape;
class LevelChecks;

/// Watches the frame loop from outside (benchmarks count and time its parts).
class FrameProbe {
 public:
  virtual ~FrameProbe() = default;
  /// The engine is set up and the first scene loaded; no frame has run yet.
  virtual void started(eng::Engine&) {}
  /// Right before and after each engine tick (the bot and the tape run before the tick).
  virtual void beforeTick() {}
  virtual void afterTick() {}
};

class GameApp {
 public:
  explicit GameApp(const Options& options);
  ~GameApp();
  /// Runs until quit, the frame limit or (with --autoplay) the end of the level; the exit status.
  int run();
  /// Real seconds each engine tick of the last run took, in frame order.
  const std::vector<double>& frameSeconds() const { return frameSeconds_; }
  /// Sets the probe the next run() reports to (nullptr for none); it must outlive the run.
  void setProbe(FrameProbe* probe) { probe_ = probe; }

 private:
  bool setUp(std::string& error);
  std::string firstScene(std::string& error) const;
  int loop();
  /// The window lost focus or the phone sent the game away: progress is flushed and the level
  /// pauses (not while a tape records or replays, whose runs must not depend on the desktop).
  /// --open, --press and --hold, after the first frame.
  void openAndPress();
  void leftTheScreen();
  int finish(int status);

  Options options_;
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<InputTape> tape_;
  std::unique_ptr<LevelChecks> checks_;
  std::vector<double> frameSeconds_;
  FrameProbe* probe_ = nullptr;
  bool windowed_ = false;
};

}  // namespace zedline
