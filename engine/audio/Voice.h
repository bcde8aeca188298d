#pragma once
// One sounding clip. Its position is a function of the engine's unscaled clock, so whether it
// still plays is exact and repeatable in headless runs, and the time scale never affects it.
// A voice started during a frame (or between frames) begins to advance with the next frame.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

class Voice {
 public:
  /// Starts `clip` at `offset` seconds into it, at the current unscaled time.
  Voice(std::shared_ptr<const AudioClip> clip, float pitch, float volume, double offset = 0);

  /// The clip it plays (shared, so it stays alive while the voice sounds).
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  /// Playback rate captured at the start (2 plays twice as fast and an octave higher).
  float pitch() const { return pitch_; }
  /// Volume captured at the start (one-shots keep it; the main clip reads its source's).
  float volume() const { return volume_; }
  /// Seconds into the clip at unscaled time `now`, wrapped when looping.
  double cursor(double now, bool loop) const;
  /// True once a non-looping voice has reached the end of its clip.
  bool finished(double now, bool loop) const;
  /// True while held by pause().
  bool paused() const { return paused_; }
  /// Holds the cursor where it is at unscaled time `now`.
  void pause(double now);
  /// Lets the cursor run again from unscaled time `now`.
  void resume(double now);
  /// Re-anchors a looping voice inside its clip, so that switching the loop off later lets the
  /// current pass play out.
  void wrap(double now);

  /// Output channel bound to this voice by the audio output; -1 when unbound.
  int channel = -1;

 private:
  std::shared_ptr<const AudioClip> clip_;
  float pitch_;
  float volume_;
  double startTime_;     // unscaled time the cursor was anchored at
  double startCursor_;   // cursor at that time
  bool paused_ = false;
};

}  // namespace eng
