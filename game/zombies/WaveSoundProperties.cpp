/*
 * Gives the spawner an audio source of its own and plays one of three clips on it, chosen by type.
 */
#include "zombies/WaveSoundProperties.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

void WaveSoundProperties::fields(eng::FieldVisitor& v) {
  v("WaveStartClip", WaveStartClip);
  v("WaveEndClip", WaveEndClip);
  v("WaveFinishClip", WaveFinishClip);
}

void WaveSoundProperties::Initialize(eng::SceneObject& owner) { source.reset(&owner.addComponent<eng::AudioSource>()); }

void WaveSoundProperties::PlayClip(WaveClipType type) {
  // The start clip is the default; the other two types replace it below.
  const eng::AssetRef<eng::AudioClip>* clip = &WaveStartClip;
  if (type == WaveClipType::End) clip = &WaveEndClip;
  if (type == WaveClipType::Finish) clip = &WaveFinishClip;
  eng::AudioSource* s = source.get();
  if (s && clip->get()) s->playOneShot(*clip, 1);
}
