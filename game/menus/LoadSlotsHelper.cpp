/*
 * Shows one save slot and loads its scene, working from preference entries whose keys start with
 * SlotKey. The scene entry tells whether the slot is in use, and the text under SlotKey itself
 * whether the save is whole. The caption and the press both go through damaged(), so they judge a
 * slot by the same test.
 */
#include "menus/LoadSlotsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/JsonNode.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuAudioManager.h"
#include "progress/SaveSlotKeys.h"

ENG_COMPONENT(LoadSlotsHelper);
ENG_OPERATION(LoadSlotsHelper, RefreshSlot);
ENG_OPERATION(LoadSlotsHelper, LoadSlot);

// Comparing the key inside the text also rejects a well-formed save that belongs to another slot.
bool slotTextIsWhole(const std::string& text, const std::string& slotKey) {
  const eng::JsonParseResult parsed = eng::parseJson(text);
  if (!parsed.ok || !parsed.root.isObject()) return false;
  const eng::JsonNode* key = parsed.root.member("SlotKey");
  return key && key->kind == eng::JsonNode::Kind::String && key->s == slotKey;
}

void LoadSlotsHelper::fields(eng::FieldVisitor& v) {
  v("SlotKey", SlotKey);
  v("ProgressText", ProgressText);
}

void LoadSlotsHelper::onFirstFrame() {
  _SlotButton.reset(object().getComponentInChildren<eng::Button>());
  if (eng::Button* b = _SlotButton.get()) b->onClick.addListener([this] { LoadSlot(); });
  RefreshSlot();
}

// A slot without a scene entry is empty, not damaged, so the text is not even read.
bool LoadSlotsHelper::damaged() const {
  eng::Prefs& p = eng::prefs();
  const std::string sceneKey = SlotKey + saveslots::kLoadedSceneSuffix;
  if (!p.hasKey(sceneKey)) return false;
  if (!eng::SceneManager::get().inBuildList(p.getString(sceneKey))) return true;
  return !slotTextIsWhole(p.getString(SlotKey), SlotKey);
}

bool LoadSlotsHelper::loadable() const {
  return eng::prefs().hasKey(SlotKey + saveslots::kLoadedSceneSuffix) && !damaged();
}

// An empty slot without a progress message keeps the caption it already has.
void LoadSlotsHelper::RefreshSlot() {
  if (!ProgressText) return;
  const std::string captionKey = SlotKey + saveslots::kProgressMsgSuffix;
  if (damaged())
    ProgressText->text = kDamagedCaption;
  else if (eng::prefs().hasKey(captionKey))
    ProgressText->text = eng::prefs().getString(captionKey);
}

void LoadSlotsHelper::LoadSlot() {
  eng::Prefs& p = eng::prefs();
  if (!p.hasKey(SlotKey + saveslots::kLoadedSceneSuffix)) return;
  if (damaged()) {
    eng::log::warn("LoadSlotsHelper: slot \"" + SlotKey + "\" is damaged or names a scene outside the build list; not loaded");
    return;
  }
  // The menu's sound object survives scene loads, so without this the music would play on in the
  // loaded scene.
  if (MainMenuAudioManager* music = MainMenuAudioManager::Instance.get()) music->DestroyAudioManager();
  eng::time().setScale(1);
  p.setString(saveslots::kLastSavedKey, SlotKey);
  eng::SceneManager::get().loadSceneAsync(p.getString(SlotKey + saveslots::kLoadedSceneSuffix));
}
