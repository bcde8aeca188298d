/*
 * Shows the slot's stored caption when the scene starts and, on a press of its button, has the
 * scene's PlayerSaver write the slot. The caption changes only after that save succeeds, and goes
 * both to the text on screen and to the preferences, from which the next start reads it back.
 */
#include "world/SaveSlotsHelper.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/SaveUIController.h"
#include "progress/SaveSlotKeys.h"
#include "world/PlayerSaver.h"

ENG_COMPONENT(SaveSlotsHelper);
ENG_OPERATION(SaveSlotsHelper, SaveSlot);

void SaveSlotsHelper::fields(eng::FieldVisitor& v) {
  v("SlotKey", SlotKey);
  v("ProgressText", ProgressText);
}

void SaveSlotsHelper::onFirstFrame() {
  _SlotButton.reset(object().getComponentInChildren<eng::Button>());
  _PlayerSaver.reset(scene().findObjectOfType<PlayerSaver>());
  const std::string captionKey = SlotKey + saveslots::kProgressMsgSuffix;
  if (ProgressText && eng::prefs().hasKey(captionKey)) ProgressText->text = eng::prefs().getString(captionKey);
  if (eng::Button* b = _SlotButton.get()) b->onClick.addListener([this] { SaveSlot(); });
}

void SaveSlotsHelper::SaveSlot() {
  PlayerSaver* saver = _PlayerSaver.get();
  if (!saver || !saver->SavePlayerData(SlotKey)) return;
  const SaveUIController* menu = SaveUIController::Instance.get();
  // Without a save menu the caption becomes empty, and that empty text replaces the one stored
  // before.
  const std::string caption = menu ? menu->ProgressMessage : std::string();
  if (ProgressText) ProgressText->text = caption;
  eng::prefs().setString(SlotKey + saveslots::kProgressMsgSuffix, caption);
}
