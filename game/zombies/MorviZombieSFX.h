#pragma once
// The zombie's sounds: hurt and attack clips played once on the zombie's sound source.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class AudioSource;
class SceneObject;
}

class MorviZombieSFX {
 public:
  std::vector<eng::AssetRef<eng::AudioClip>> _hurtSFX;
  std::vector<eng::AssetRef<eng::AudioClip>> _attackSFX;
  eng::Ref<eng::SceneObject> _Morvi;
  eng::Ref<eng::AudioSource> _source;

  void fields(eng::FieldVisitor& v);
  /// Plays on the source of `root` (adding one when it has none).
  void Initialize(eng::SceneObject& root);
  /// Plays `clip` once at full volume, overlapping what plays.
  void PlaySFX(const eng::AssetRef<eng::AudioClip>& clip);
  /// Plays one clip of `clips` chosen uniformly at random; nothing for an empty list.
  void playRandom(const std::vector<eng::AssetRef<eng::AudioClip>>& clips);
};
