/*
 * Keeps each volume in the preferences as a value and a flag, and carries it to the mixer, sources
 * and sliders. Both the appliers and save read through saved(), so the flag test, the number check
 * and the clamp hold for all of them.
 */
#include "menus/VolumeSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Slider.h"

namespace {

// What belongs to one channel: its two preference keys and the mixer group it scales.
struct Keys {
  const char* value;
  const char* flag;
  eng::AudioGroup group;
};

// A flag reads exactly 1 once its value has been saved.
constexpr float kSavedFlag = 1.0f;

Keys keysOf(VolumeChannel c) {
  return c == VolumeChannel::Sound ? Keys{"soundset", "soundsetstart", eng::AudioGroup::Effects}
                                   : Keys{"musicset", "musicsetstart", eng::AudioGroup::Music};
}

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Counts saves in this run only; it is not stored, so compare it with an earlier reading, not with
// a fixed number.
int revision_ = 0;

}  // namespace

namespace VolumeSettings {

std::optional<float> saved(VolumeChannel channel) {
  const Keys k = keysOf(channel);
  eng::Prefs& p = eng::prefs();
  // The flag decides, not the value: a saved 0 is a real choice of silence, while an unset flag
  // means no choice yet.
  if (p.getFloat(k.flag) != kSavedFlag) return std::nullopt;
  // A value of another type reads as the default; NaN tells that apart from a saved 0.
  const float v = p.getFloat(k.value, std::nanf(""));
  if (std::isnan(v)) {
    eng::log::warnOnce(std::string("Saved volume \"") + k.value + "\" is not a number; keeping the designed volumes");
    return std::nullopt;
  }
  // Clamped on reading too, so a stored 1.7 comes back as 1.
  return clampVolume(v);
}

float save(VolumeChannel channel, float value) {
  const Keys k = keysOf(channel);
  // clamp would let NaN through, and saved() would then reject the stored value, so NaN is stored
  // as 0.
  const float v = std::isnan(value) ? 0.0f : clampVolume(value);
  // Value and flag go together, so the flag cannot vouch for a value that was not written.
  eng::prefs().transaction([&] {
    eng::prefs().setFloat(k.value, v);
    eng::prefs().setFloat(k.flag, kSavedFlag);
  });
  // Must follow the transaction, because the mixer is set from what saved() reads back.
  applyToMixer();
  ++revision_;
  return saved(channel).value_or(v);
}

int revision() { return revision_; }

void applyToMixer() {
  eng::AudioSystem* mixer = eng::AudioSystem::current();
  if (!mixer) return;
  for (VolumeChannel c : {VolumeChannel::Sound, VolumeChannel::Music})
    if (auto v = saved(c)) mixer->setGroupVolume(keysOf(c).group, *v);
}

void apply(std::initializer_list<eng::AudioSource*> soundSources, std::initializer_list<eng::AudioSource*> musicSources) {
  applyToMixer();
  if (auto v = saved(VolumeChannel::Sound))
    for (eng::AudioSource* s : soundSources)
      if (s) s->volume = *v;
  if (auto v = saved(VolumeChannel::Music))
    for (eng::AudioSource* s : musicSources)
      if (s) s->volume = *v;
}

void apply(eng::Slider* soundSlider, eng::Slider* musicSlider) {
  applyToMixer();
  // Without notify, showing a volume does not count as the player moving the slider, which could
  // save it again.
  if (auto v = saved(VolumeChannel::Sound); v && soundSlider) soundSlider->setValueWithoutNotify(*v);
  if (auto v = saved(VolumeChannel::Music); v && musicSlider) musicSlider->setValueWithoutNotify(*v);
}

}  // namespace VolumeSettings
