/*
 * Once a frame, present() reads the live sources and the stored point sounds, turns each voice
 * into a VoiceMix and hands it to the output. Placement and listener give gain and direction in
 * mixOf(), then send() updates the voice's channel or starts one. The sends have to stay between
 * beginMix() and endMix(), because a channel that got none is released there. A null output_ means
 * silence, yet voices still run out by the clock.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/DistanceGain.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {
constexpr int kLoopbackRate = 44100;
}  // namespace

AudioSystem::AudioSystem(AudioOutputKind kind) {
  std::string why;
  switch (kind) {
    case AudioOutputKind::Auto:
    case AudioOutputKind::Device: output_ = OpenAlOutput::openDevice(&why); break;
    case AudioOutputKind::Loopback: output_ = OpenAlOutput::openLoopback(kLoopbackRate, &why); break;
    case AudioOutputKind::Silent: why = "asked for"; break;
  }
  if (output_) {
    outputName_ = output_->name();
    log::infof("Audio output: {}", outputName_);
  } else if (kind == AudioOutputKind::Auto || kind == AudioOutputKind::Silent) {
    log::infof("Audio output: silent ({})", why);
  } else {
    log::errorf("Audio output: silent ({})", why);
  }
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
  Engine* e = Engine::current();
  return e ? e->system<AudioSystem>() : nullptr;
}

void AudioSystem::setMasterVolume(float v) { master_ = std::clamp(v, 0.0f, 1.0f); }

float AudioSystem::groupVolume(AudioGroup group) const { return groups_[static_cast<int>(group)]; }

void AudioSystem::setGroupVolume(AudioGroup group, float v) { groups_[static_cast<int>(group)] = std::clamp(v, 0.0f, 1.0f); }

// The sound is tied to the scene current at the call and is first sent in the next present().
// Without a clip or an engine the request is dropped. Volume has a floor of 0 but no upper limit
// here.
void AudioSystem::playAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume) {
  Engine* e = Engine::current();
  if (!clip || !e) return;
  pointVoices_.push_back({Voice(std::move(clip), 1, std::max(0.0f, volume)), position, &e->scene()});
}

// Tested against the clock because finished voices stay in the list until the next present()
// erases them.
int AudioSystem::pointVoiceCount() const {
  const double now = eng::time().unscaledNow();
  return static_cast<int>(
      std::count_if(pointVoices_.begin(), pointVoices_.end(), [now](const PointVoice& p) { return !p.voice.finished(now, false); }));
}

const std::vector<float>& AudioSystem::renderedSamples() const {
  static const std::vector<float> none;
  return output_ ? output_->rendered() : none;
}

int AudioSystem::outputRate() const { return output_ ? output_->sampleRate() : 0; }

AudioSystem::Listener AudioSystem::listenerOf(const Scene& scene) const {
  Listener l;
  if (const AudioListener* a = AudioListener::active(scene)) {
    l.position = a->transform().position();
    l.rotation = a->transform().rotation();
  }
  return l;
}

// With a distance gain of 0.2, a blend of 0.5 gives 1 + (0.2 - 1) * 0.5 = 0.6; a blend of 0
// ignores distance.
float AudioSystem::placementGain(const Placement& p, const Listener& l) const {
  const float blend = mathx::clamp01(p.spatialBlend);
  if (blend <= 0) return 1;
  const float d = mathx::distance(p.position, l.position);
  return mathx::lerp(1.0f, distanceGain(d, p.minDistance, p.maxDistance), blend);
}

VoiceMix AudioSystem::mixOf(const Voice& v, float volume, bool mute, AudioGroup group, bool loop, const Placement& p,
                            const Listener& l) const {
  VoiceMix mix;
  mix.gain = mute ? 0 : master_ * groupVolume(group) * volume * placementGain(p, l);
  mix.pitch = v.pitch();
  mix.loop = loop;
  mix.paused = v.paused();
  // Flat sounds come from straight ahead (centred); positional ones from where they are.
  const float blend = mathx::clamp01(p.spatialBlend);
  const Vec3 local = mathx::normalizeSafe(glm::inverse(l.rotation) * (p.position - l.position));
  const Vec3 dir = mathx::normalizeSafe(kForward + (local - kForward) * blend);
  // The blend can cancel out: straight behind at blend 0.5 gives kForward - kForward = 0, so such
  // a sound is centred.
  mix.direction = dir == Vec3(0) ? kForward : dir;
  return mix;
}

// A failed update means the voice has no channel or lost it, so it starts again at the cursor the
// clock gives. If no channel is free, the next frame tries again.
void AudioSystem::send(Voice& v, const VoiceMix& mix, double now, bool loop) {
  if (!output_) return;
  if (v.channel >= 0 && output_->update(v.channel, mix)) return;
  v.channel = output_->start(v.clip(), v.cursor(now, loop), mix);
}

// Must stay the same product as mixOf() with the main clip's volume, or the reported gain drifts
// from what is heard.
float AudioSystem::gainAtListener(const AudioSource& source) const {
  if (source.mute) return 0;
  const Placement p{source.transform().position(), source.spatialBlend, source.minDistance, source.maxDistance};
  return master_ * groupVolume(source.group) * std::clamp(source.volume, 0.0f, 1.0f) *
         placementGain(p, listenerOf(source.scene()));
}

void AudioSystem::present() {
  Engine* engine = Engine::current();
  if (!engine) return;
  const Scene& scene = engine->scene();
  const double now = eng::time().unscaledNow();
  // Comes before any voice is changed, so loopback renders the elapsed time with the previous
  // frame's mix.
  if (output_) output_->beginMix(now);
  const Listener listener = listenerOf(scene);

  // Voices of the live sources of this scene.
  for (AudioSource* s : AudioSource::live()) {
    // Voices of other scenes get no send, so endMix() frees their channels.
    if (&s->scene() != &scene) continue;
    s->prune(now);
    const Placement p{s->transform().position(), s->spatialBlend, s->minDistance, s->maxDistance};
    if (s->main_) {
      if (s->loop) s->main_->wrap(now);
      const float volume = std::clamp(s->volume, 0.0f, 1.0f);
      send(*s->main_, mixOf(*s->main_, volume, s->mute, s->group, s->loop, p, listener), now, s->loop);
    }
    for (Voice& v : s->oneShots_)
      send(v, mixOf(v, v.volume(), s->mute, s->group, false, p, listener), now, false);
  }

  // Free-standing sounds at a point.
  std::erase_if(pointVoices_, [now](const PointVoice& pv) { return pv.voice.finished(now, false); });
  for (PointVoice& pv : pointVoices_) {
    // Expiry above ignores the scene, so a sound left in another scene still ends on time.
    if (pv.scene != &scene) continue;
    const Placement p{pv.position, 1, 1, 500};
    send(pv.voice, mixOf(pv.voice, pv.voice.volume(), false, AudioGroup::Effects, false, p, listener), now, false);
  }

  if (output_) output_->endMix();
}

}  // namespace eng
