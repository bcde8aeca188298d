/*
 * Works out the clip position on demand from an anchor, a clock time paired with a cursor, instead
 * of advancing it each frame. cursor() and finished() add the elapsed time times the pitch to the
 * anchored cursor. pause(), resume() and wrap() move the anchor, so the time given to them must
 * come from the unscaled clock the constructor reads.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace eng {

namespace {
// Pitch is kept in a range every output can play; zero or negative would never end.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 16.0f;
}  // namespace

Voice::Voice(std::shared_ptr<const AudioClip> clip, float pitch, float volume, double offset)
    : clip_(std::move(clip)),
      pitch_(std::clamp(std::isfinite(pitch) ? pitch : 1.0f, kMinPitch, kMaxPitch)),
      volume_(std::max(0.0f, volume)),
      startTime_(time().unscaledNow()),
      startCursor_(std::max(0.0, offset)) {}

double Voice::cursor(double now, bool loop) const {
  const double len = clip_ ? clip_->lengthSeconds() : 0;
  double c = startCursor_ + (paused_ ? 0 : (now - startTime_) * pitch_);
  // In a 2 s clip anchored at 0.5, 3 s at pitch 1.5 give 0.5 + 4.5 = 5, which wraps to 1.
  if (loop && len > 0) c = std::fmod(c, len);
  return std::min(c, len);
}

bool Voice::finished(double now, bool loop) const {
  const double len = clip_ ? clip_->lengthSeconds() : 0;
  if (len <= 0) return true;
  if (loop) return false;
  return startCursor_ + (paused_ ? 0 : (now - startTime_) * pitch_) >= len - kTimeEpsilon;
}

void Voice::pause(double now) {
  if (paused_) return;
  startCursor_ += (now - startTime_) * pitch_;
  startTime_ = now;
  paused_ = true;
}

void Voice::resume(double now) {
  if (!paused_) return;
  // Moving the anchor leaves the paused time out; otherwise the cursor would jump ahead by it.
  startTime_ = now;
  paused_ = false;
}

void Voice::wrap(double now) {
  const double len = clip_ ? clip_->lengthSeconds() : 0;
  if (len <= 0 || paused_) return;
  startCursor_ = std::fmod(startCursor_ + (now - startTime_) * pitch_, len);
  startTime_ = now;
}

}  // namespace eng
