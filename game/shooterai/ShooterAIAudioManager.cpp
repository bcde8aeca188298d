/*
 * Binds a soldier to an audio source on its own object and plays one-shot clips through it,
 * staying silent when the clip or the source is missing.
 */
#include "shooterai/ShooterAIAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "shooterai/ShooterAIStateManager.h"

void ShooterAIAudioManager::Initialize(ShooterAIStateManager& manager) {
  _stateManager.reset(&manager);
  _source.reset(&eng::AudioSource::placedOrAdded(manager.object()));
}

void ShooterAIAudioManager::PlayAudioClip(const eng::AssetRef<eng::AudioClip>& clip) {
  if (eng::AudioSource* source = _source.get(); source && clip) source->playOneShot(clip, 1);
}

bool ShooterAIAudioManager::playing() const {
  const eng::AudioSource* source = _source.get();
  return source && source->isPlaying();
}
