/*
 * Plays a random line on an audio source added to the player's object and shows its words for a
 * counted time. The kill and pickup calls both end in PlayLine, which rolls, picks and plays;
 * showSubtitle then sets the countdown that onFrame runs down. onWake must come first, as it makes
 * the source and finds the bar.
 */
#include "hud/gc_PlayerDialoguesManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "progress/PlayerSettings.h"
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
  v("PickupDialoguesText", PickupDialoguesText);
  v("KillsDialoguesText", KillsDialoguesText);
  v("subtitleLinger", subtitleLinger);
  v("SubtitleBar", SubtitleBar);
  v("SubtitleText", SubtitleText);
}

void gc_PlayerDialoguesManager::onWake() {
  Initialize();
  Instance.reset(this);
  if (!SubtitleBar) SubtitleBar.reset(scene().find("PlayerSubtitle"));
  // The text is sought inside the bar, so the bar has to be found first; with either missing,
  // lines play without words.
  if (!SubtitleText && SubtitleBar) SubtitleText.reset(SubtitleBar->getComponentInChildren<eng::Text>());
  if (SubtitleBar) SubtitleBar->setActive(false);
}

void gc_PlayerDialoguesManager::onFrame() {
  // Zero or less means no subtitle is being timed, so the bar is left alone.
  if (subtitleLeft_ <= 0) return;
  subtitleLeft_ -= eng::time().delta();
  // Switching subtitles off takes the one on screen away at once.
  if (subtitleLeft_ <= 0 || !PlayerSettings::subtitles()) {
    subtitleLeft_ = 0;
    if (SubtitleBar) SubtitleBar->setActive(false);
  }
}

void gc_PlayerDialoguesManager::showSubtitle(const std::string& words, float seconds) {
  if (words.empty() || !PlayerSettings::subtitles() || !SubtitleBar || !SubtitleText) return;
  SubtitleText->text = words;
  SubtitleBar->setActive(true);
  // A 2 second clip with a linger of 0.6 counts down from 2.6; a later line replaces both words
  // and count.
  subtitleLeft_ = seconds + subtitleLinger;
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
  // enableDialogues is tested here alone; direct calls to PlayKillsDialogue or PlayPickupsDialogue
  // do not consult it.
  if (!enableDialogues) return;
  switch (_dialogueType) {
    case DialogueType::Pickup: PlayPickupsDialogue(); break;
    case DialogueType::Kills: PlayKillsDialogue(); break;
  }
}

void gc_PlayerDialoguesManager::PlayKillsDialogue() {
  PlayLine(KillsDialoguesList, KillsDialoguesText, killsDialogueFrequency);
}

void gc_PlayerDialoguesManager::PlayPickupsDialogue() {
  PlayLine(PickupDialoguesList, PickupDialoguesText, pickupDialogueFrequency);
}

void gc_PlayerDialoguesManager::PlayLine(const std::vector<eng::AssetRef<eng::AudioClip>>& lines,
                                         const std::vector<std::string>& words, float frequency) {
  // With a frequency of 0.85, a roll of 0.9 stays silent and a roll of 0.5 goes on.
  if (eng::rng().value() > frequency) return;
  if (lines.empty()) {
    eng::log::warnOnce("gc_PlayerDialoguesManager: a dialogue list is empty, so that line is skipped");
    return;
  }
  const auto pick = static_cast<std::size_t>(eng::rng().range(0, static_cast<int>(lines.size())));
  const auto& line = lines[pick];
  eng::AudioSource* source = DialogueSource.get();
  // A line asked for while another plays is dropped, not queued, and its words with it, so the bar
  // keeps the words of the line being heard.
  if (!source || source->isPlaying()) return;
  source->playOneShot(line, 1);
  // The same index picks clip and words, so both lists must keep the same order. An empty clip
  // reference counts as 0 seconds, which leaves only the linger.
  if (pick < words.size()) showSubtitle(words[pick], line ? line->length() : 0.0f);
}
