#pragma once
// The wave spawner's clips (a wave starts, a wave is cleared, every wave is survived) and the
// source they play on.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "zombies/WaveClipType.h"

namespace eng {
class AudioSource;
class SceneObject;
}

struct WaveSoundProperties {
  eng::AssetRef<eng::AudioClip> WaveStartClip;
  eng::AssetRef<eng::AudioClip> WaveEndClip;
  eng::AssetRef<eng::AudioClip> WaveFinishClip;
  eng::Ref<eng::AudioSource> source;

  void fields(eng::FieldVisitor& v);
  /// Adds the source to `owner`.
  void Initialize(eng::SceneObject& owner);
  /// Plays the clip of `type` once at full volume; an unset clip plays nothing.
  void PlayClip(WaveClipType type);
};
