#pragma once
// Feeds a recording back frame by frame, in place of the devices.
#include <cstddef>

#include "engine/input/InputRecord.h"

namespace eng {

class InputPlayer {
 public:
  InputPlayer() = default;
  explicit InputPlayer(InputRecord record) : record_(std::move(record)) {}

  /// True once every recorded frame was handed out.
  bool finished() const { return next_ >= record_.frames.size(); }
  /// The next frame's state; advances. Must not be called when finished().
  const InputState& next() { return record_.frames[next_++]; }
  /// The next frame's state without advancing; nullptr when finished.
  const InputState* upcoming() const { return finished() ? nullptr : &record_.frames[next_]; }
  /// Real seconds of the next frame as recorded (0 when finished), for the caller's tick.
  float upcomingFrameDelta() const { return finished() ? 0.0f : record_.frames[next_].frameDelta; }
  /// Frames handed out so far.
  std::size_t position() const { return next_; }
  std::size_t frameCount() const { return record_.frames.size(); }

 private:
  InputRecord record_;
  std::size_t next_ = 0;
};

}  // namespace eng
