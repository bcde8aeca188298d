#pragma once
// One named sound of the menu audio manager: its clip, volume, pitch range and the source made
// for it when the manager wakes.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class AudioSource;
class SceneObject;
}  // namespace eng

struct AudioData {
  /// The name the entry is played by ("Main Menu", "Button Click", "Button Hover").
  std::string ClipName;
  eng::AssetRef<eng::AudioClip> AudioClip;
  float Volume = 1;
  /// Bounds of the random pitch of each play.
  float maxPitch = 1;
  float minPitch = 1;
  eng::Ref<eng::AudioSource> _mySource;

  eng::AudioSource* mySource() const { return _mySource.get(); }
  void fields(eng::FieldVisitor& v);
  /// Adds a new source to `owner` with this entry's clip and volume and keeps it.
  void AddAudioSource(eng::SceneObject& owner);
  /// Picks a pitch within the bounds and starts the source from the beginning.
  void PlayAudioClip();
};
