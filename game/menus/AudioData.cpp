/*
 * Gives a sound entry its own audio source on an owner object and plays it at a random pitch;
 * AddAudioSource has to run first, since PlayAudioClip does nothing without a source.
 */
#include "menus/AudioData.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

void AudioData::fields(eng::FieldVisitor& v) {
  v("ClipName", ClipName);
  v("AudioClip", AudioClip);
  v("Volume", Volume);
  v("maxPitch", maxPitch);
  v("minPitch", minPitch);
}

void AudioData::AddAudioSource(eng::SceneObject& owner) {
  auto& source = owner.addComponent<eng::AudioSource>();
  source.volume = Volume;
  source.clip = AudioClip;
  _mySource.reset(&source);
}

void AudioData::PlayAudioClip() {
  eng::AudioSource* source = mySource();
  if (!source) return;
  // With both bounds at their default of 1 the pitch is 1.
  source->pitch = eng::rng().range(minPitch, maxPitch);
  source->play();
}
