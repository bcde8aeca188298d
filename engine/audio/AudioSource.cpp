/*
 * Runs a source's sounds as voices measured against the unscaled clock: at most one main voice
 * plus a list of one-shots. The queries compute their answers from the voices and the current
 * time, so a voice that has ended stays stored until it is pruned, stopped or replaced. Enabling
 * puts the source in a shared list and disabling stops its sounds and takes it out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {

void forget(std::vector<AudioSource*>& list, AudioSource* s) {
  auto it = std::find(list.begin(), list.end(), s);
  // Erasing one entry is enough, because onEnabled() never lists a source twice.
  if (it != list.end()) list.erase(it);
}

double now() { return eng::time().unscaledNow(); }

}  // namespace

std::vector<AudioSource*>& AudioSource::live() {
  static std::vector<AudioSource*> sources;
  return sources;
}

AudioSource::~AudioSource() { forget(live(), this); }

void AudioSource::fields(FieldVisitor& v) {
  v("clip", clip);
  v("volume", volume);
  v("pitch", pitch);
  v("loop", loop);
  v("playOnEnable", playOnEnable);
  v("mute", mute);
  v("spatialBlend", spatialBlend);
  v("minDistance", minDistance);
  v("maxDistance", maxDistance);
  v("group", group);
}

void AudioSource::onEnabled() {
  if (std::find(live().begin(), live().end(), this) == live().end()) live().push_back(this);
  if (playOnEnable) play();
}

void AudioSource::onDisabled() {
  stop();
  forget(live(), this);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    log::warnOnce(fmt::format("Audio source on '{}' is disabled or inactive; it cannot play", object().name));
    return;
  }
  auto c = clip.get();
  // The old main sound ends even when the clip reference gives nothing, which leaves the source
  // without a main voice.
  main_.reset();
  if (c) main_.emplace(c, pitch, volume);
}

void AudioSource::stop() {
  main_.reset();
  oneShots_.clear();
}

void AudioSource::pause() {
  // One time is read for all voices, so they are held at the same instant.
  const double t = now();
  if (main_) main_->pause(t);
  for (Voice& v : oneShots_) v.pause(t);
}

void AudioSource::unPause() {
  const double t = now();
  if (main_) main_->resume(t);
  for (Voice& v : oneShots_) v.resume(t);
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    log::warnOnce(fmt::format("Audio source on '{}' is disabled or inactive; it cannot play", object().name));
    return;
  }
  auto c = oneShot.get();
  if (!c) return;
  // Clears finished sounds before adding one, so repeated one-shots do not pile up in the list.
  prune(now());
  // Only the source's volume is capped at 1, not the scale: volume 0.5 with scale 3 starts at 1.5.
  oneShots_.emplace_back(c, pitch, std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const {
  const double t = now();
  // loop is read at each call rather than captured at the start, so changing it affects a main
  // sound already running. One-shots always pass false.
  if (main_ && !main_->paused() && !main_->finished(t, loop)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [t](const Voice& v) { return !v.paused() && !v.finished(t, false); });
}

float AudioSource::time() const {
  const double t = now();
  if (!main_ || main_->finished(t, loop)) return 0;
  return static_cast<float>(main_->cursor(t, loop));
}

void AudioSource::setTime(float seconds) {
  if (!main_) return;
  const double len = main_->clip()->lengthSeconds();
  const bool wasPaused = main_->paused();
  // A new voice is built with the start offset, keeping the captured pitch and volume; 12 seconds
  // into a 3 second clip becomes 3. It is built before emplace() destroys the old voice it copies
  // from.
  Voice moved(main_->clip(), main_->pitch(), main_->volume(), std::clamp<double>(seconds, 0, len));
  if (wasPaused) moved.pause(now());
  main_.emplace(std::move(moved));
}

int AudioSource::voiceCount() const {
  const double t = now();
  // Paused voices count here, unlike in isPlaying().
  int n = (main_ && !main_->finished(t, loop)) ? 1 : 0;
  for (const Voice& v : oneShots_) n += v.finished(t, false) ? 0 : 1;
  return n;
}

void AudioSource::prune(double t) {
  if (main_ && main_->finished(t, loop)) main_.reset();
  std::erase_if(oneShots_, [t](const Voice& v) { return v.finished(t, false); });
}

void AudioSource::playClipAtPoint(const AssetRef<AudioClip>& sound, Vec3 position, float volume) {
  AudioSystem* system = AudioSystem::current();
  if (!system) {
    log::warnOnce("No audio system: sounds played at a point are dropped");
    return;
  }
  system->playAtPoint(sound.get(), position, volume);
}

AudioSource& AudioSource::placedOrAdded(SceneObject& object) {
  if (auto* placed = object.getComponent<AudioSource>()) return *placed;
  return object.addComponent<AudioSource>();
}

}  // namespace eng
