#pragma once
// Where mixed voices go: a sound device, a memory buffer (tests), or nowhere. The AudioSystem
// decides what each voice sounds like; an output only renders it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class AudioClip;

/// What one voice should sound like this frame.
struct VoiceMix {
  /// Final linear gain (volume, mute, settings and distance applied).
  float gain = 1;
  /// Playback rate.
  float pitch = 1;
  /// Starts over at the end.
  bool loop = false;
  /// Held where it is.
  bool paused = false;
  /// Unit direction from the listener in its own frame (+x right, +y up, +z ahead).
  Vec3 direction{0, 0, 1};
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Human-readable name of the output ("OpenAL device ...", "OpenAL loopback ...").
  virtual const std::string& name() const = 0;
  /// Opens a frame's mix: memory outputs render everything up to unscaled time `now` (seconds)
  /// with the voices as they were, devices play on their own.
  virtual void beginMix(double now) = 0;
  /// Starts a channel playing `clip` from `offset` seconds; returns its id, or -1 when none is free.
  virtual int start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceMix& mix) = 0;
  /// Applies `mix` to a channel; false when the id is no longer valid (the voice must restart).
  virtual bool update(int channel, const VoiceMix& mix) = 0;
  /// Closes the mix: channels neither started nor updated since beginMix are stopped and freed.
  virtual void endMix() = 0;
  /// Interleaved stereo samples made by the latest beginMix; empty for devices.
  virtual const std::vector<float>& rendered() const = 0;
  /// Frames per second of the output.
  virtual int sampleRate() const = 0;
};

}  // namespace eng
