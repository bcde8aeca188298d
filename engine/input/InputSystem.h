#pragma once
// Feeds eng::input() once per frame: from SDL's event queue when SDL video is up (keyboard,
// mouse, touch, game controllers, window close and resize), else only from injected state; or
// from a recording. Applies the cursor mode to the window.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/runtime/System.h"

namespace eng {

class InputPlayer;
class InputRecorder;

class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;
  std::string_view systemName() const override { return "input"; }
  /// Polls the devices (when a window exists) and commits the frame's input.
  void beginFrame() override;

  /// True when the last frame polled SDL (a video subsystem was up).
  bool polling() const { return polling_; }
  /// Captures every frame from now on (not owned; nullptr stops).
  void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  /// Replays `player` (not owned) in place of the devices until it ends; nullptr stops.
  void setPlayer(InputPlayer* player) { player_ = player; }

 private:
  struct Sdl;
  void poll();
  void applyCursor();

  std::unique_ptr<Sdl> sdl_;
  InputRecorder* recorder_ = nullptr;
  InputPlayer* player_ = nullptr;
  bool polling_ = false;
};

}  // namespace eng
