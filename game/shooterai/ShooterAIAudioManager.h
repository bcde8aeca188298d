#pragma once
// A soldier's voice and gun: one audio source on the soldier that plays clips over each other.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/scene/Ref.h"

namespace eng {
class AudioSource;
}
class ShooterAIStateManager;

class ShooterAIAudioManager {
 public:
  eng::Ref<ShooterAIStateManager> _stateManager;
  eng::Ref<eng::AudioSource> _source;

  /// Adds the audio source to the soldier.
  void Initialize(ShooterAIStateManager& manager);
  /// Plays `clip` once at volume 1 (nothing for a missing clip or source).
  void PlayAudioClip(const eng::AssetRef<eng::AudioClip>& clip);
  /// Something plays on the source.
  bool playing() const;
};
