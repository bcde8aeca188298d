#pragma once
// The player's spoken lines: now and then a short line after a kill or a pickup, on one voice
// that never interrupts itself. While subtitles are on (the player's setting), each line shows
// its words on the HUD's "PlayerSubtitle" bar as long as it plays.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

class gc_PlayerDialoguesManager : public eng::Behaviour {
 public:
  enum class DialogueType { Pickup = 0, Kills = 1 };

  static inline eng::Ref<gc_PlayerDialoguesManager> Instance;

  bool enableDialogues = true;
  float pickupDialogueFrequency = 0.85f;
  float killsDialogueFrequency = 0.85f;
  float DialoguePitch = 0.9f;
  float DialogueVolume = 0.45f;
  std::vector<eng::AssetRef<eng::AudioClip>> PickupDialoguesList;
  std::vector<eng::AssetRef<eng::AudioClip>> KillsDialoguesList;
  eng::Ref<eng::AudioSource> DialogueSource;
  /// The words of each line, in the order of the clip lists (an empty or missing entry shows
  /// no subtitle for that line).
  std::vector<std::string> PickupDialoguesText;
  std::vector<std::string> KillsDialoguesText;
  /// Seconds a subtitle stays up after its line has ended.
  float subtitleLinger = 0.6f;
  /// The HUD's subtitle bar and its text, found by name when not set.
  eng::Ref<eng::SceneObject> SubtitleBar;
  eng::Ref<eng::Text> SubtitleText;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;

  /// Gives the player's object the voice (a new audio source with the dialogue pitch and volume).
  void Initialize();
  /// Asks for a line of the given kind; nothing while dialogues are off.
  void PlayDialogueClip(DialogueType _dialogueType);
  /// Maybe says a kill line.
  void PlayKillsDialogue();
  /// Maybe says a pickup line.
  void PlayPickupsDialogue();

 private:
  void PlayLine(const std::vector<eng::AssetRef<eng::AudioClip>>& lines, const std::vector<std::string>& words,
                float frequency);
  void showSubtitle(const std::string& words, float seconds);
  float subtitleLeft_ = 0;
};

template <>
struct eng::EnumNames<gc_PlayerDialoguesManager::DialogueType> {
  static std::vector<std::string_view> names() { return {"Pickup", "Kills"}; }
};
