#pragma once
// A firearm's sounds and the audio source they play on.
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class AudioSource;
}

struct WeaponSounds {
  eng::AssetRef<eng::AudioClip> equipSound;
  eng::AssetRef<eng::AudioClip> reloadSound;
  eng::AssetRef<eng::AudioClip> fireSound;
  /// Added to the weapon before its first frame.
  eng::Ref<eng::AudioSource> source;
  /// The two ends of the pitch drawn after each varied sound (either order).
  float maxPitchVariation = 0.2f;
  float minPitchVariation = 1.2f;

  void fields(eng::FieldVisitor& v);
  /// With variation and a source: one shot on the source, then a new pitch for the next sound.
  /// Otherwise the clip plays once as a free-standing sound at world position `pos`.
  void PlayAudio(const eng::AssetRef<eng::AudioClip>& clip, bool causeVariation, eng::Vec3 pos);
};
