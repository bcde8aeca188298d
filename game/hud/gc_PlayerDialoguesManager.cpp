#include "hud/gc_PlayerDialoguesManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"

ENG_COMPONENT(gc_PlayerDialoguesManager);
ENG_OPERATION(gc_PlayerDialoguesManager, PlayDialogueClip);
ENG_OPERATION(gc_PlayerDialoguesManager, PlayKillsDialogue);
ENG_OPERATION(gc_PlayerDialoguesManager, PlayPickupsDialogue);

void gc_PlayerDialoguesManager::fields(eng::FieldVisitor& v) {
  v("enableDialogues", enableDialogues);
  v("pickupDialogueFrequency", pickupDialogueFrequency);
  v("killsDialogueFrequency", killsDialogueFrequency);
  v("DialoguePitch", DialoguePitch);
  v("DialogueVolume", DialogueVolume);
  v("PickupDialoguesList", PickupDialoguesList);
  v("KillsDialoguesList", KillsDialoguesList);
}

void gc_PlayerDialoguesManager::onWake() {
  Initialize();
  Instance.reset(this);
}

void gc_PlayerDialoguesManager::Initialize() {
  auto* player = scene().findObjectOfType<VantorFPSController>();
  if (!player) {
    eng::log::warn("gc_PlayerDialoguesManager: no VantorFPSController in the scene, the player stays silent");
    return;
  }
  auto& source = player->object().addComponent<eng::AudioSource>();
  source.pitch = DialoguePitch;
  source.volume = DialogueVolume;
  DialogueSource.reset(&source);
}

void gc_PlayerDialoguesManager::PlayDialogueClip(DialogueType _dialogueType) {
  if (!enableDialogues) return;
  switch (_dialogueType) {
    case DialogueType::Pickup: PlayPickupsDialogue(); break;
    case DialogueType::Kills: PlayKillsDialogue(); break;
  }
}

void gc_PlayerDialoguesManager::PlayKillsDialogue() { PlayLine(KillsDialoguesList, killsDialogueFrequency); }

void gc_PlayerDialoguesManager::PlayPickupsDialogue() { PlayLine(PickupDialoguesList, pickupDialogueFrequency); }

void gc_PlayerDialoguesManager::PlayLine(const std::vector<eng::AssetRef<eng::AudioClip>>& lines, float frequency) {
  if (eng::rng().value() > frequency) return;
  if (lines.empty()) {
    eng::log::warnOnce("gc_PlayerDialoguesManager: a dialogue list is empty, so that line is skipped");
    return;
  }
  const auto& line = lines[static_cast<std::size_t>(eng::rng().range(0, static_cast<int>(lines.size())))];
  eng::AudioSource* source = DialogueSource.get();
  if (!source || source->isPlaying()) return;
  source->playOneShot(line, 1);
}
