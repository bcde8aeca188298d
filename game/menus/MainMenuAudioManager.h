#pragma once
// The save-slot menus' persistent sound player: the looping menu music and the button sounds,
// kept on one object that survives scene loads. The first manager to wake stays; later ones
// destroy themselves.
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "menus/AudioData.h"

class MainMenuAudioManager : public eng::Behaviour {
 public:
  static inline eng::Ref<MainMenuAudioManager> Instance;

  /// Name of the entry that loops as the menu music; empty: no music.
  std::string MainMenuAudioClip = "Main Menu";
  std::vector<AudioData> audioDatas;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  /// Plays every entry named `ClipName` (a playing one restarts).
  void PlayAudioClip(std::string_view ClipName);
  /// Silences every entry's source, then destroys the manager's object.
  void DestroyAudioManager();
};

/// Plays `clipName` on the menu audio manager when there is one; nothing otherwise.
void playMenuClip(std::string_view clipName);
