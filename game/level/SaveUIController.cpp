/*
 * Switches the level between play and its pause, save and load screens. Opening the pause or save
 * screen goes through pause(), which slows time, hides the HUD, disables the player's capsule and
 * sets isOpen; CloseGameplayUI undoes all four. The load screen only swaps panels, so it relies on
 * the game being paused already. Leaving for the main menu restores time and starts the scene
 * load.
 */
#include "level/SaveUIController.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "menus/LoadSlotsHelper.h"
#include "progress/SaveSlotKeys.h"
#include "player/VantorFPSController.h"

ENG_COMPONENT(SaveUIController);
ENG_OPERATION(SaveUIController, OpenSaveUI);
ENG_OPERATION(SaveUIController, OpenPauseMenuUI);
ENG_OPERATION(SaveUIController, OnClick_LoadGame);
ENG_OPERATION(SaveUIController, OnClick_CloseLoadGame);
ENG_OPERATION(SaveUIController, CloseGameplayUI);
ENG_OPERATION(SaveUIController, OnClick_MainMenu);

void SaveUIController::fields(eng::FieldVisitor& v) {
  v("MainMenuSceneName", MainMenuSceneName);
  v("VantorFPSUI", VantorFPSUI);
  v("PauseMenuUI", PauseMenuUI);
  v("LoadUI", LoadUI);
  v("SaveUI", SaveUI);
  v("fPSController", fPSController);
}

void SaveUIController::onWake() { Instance.reset(this); }

void SaveUIController::onFirstFrame() {
  // A controller set in the scene data is kept; the running instance is only the fallback.
  if (!fPSController) fPSController = VantorFPSController::Instance;
}

void SaveUIController::show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (eng::SceneObject* obj = o.get()) obj->setActive(on);
}

void SaveUIController::pause() {
  eng::time().setScale(kPausedTimeScale);
  show(VantorFPSUI, false);
  if (VantorFPSController* player = fPSController.get())
    if (eng::CharacterController* capsule = player->charController.get()) capsule->setEnabled(false);
  // Stops onFrame from polling the pause input until CloseGameplayUI lowers it.
  isOpen = true;
}

void SaveUIController::onFrame() {
  // A scene whose level already pauses (its own pause panel) gives this menu no pause menu; the
  // pause input is then the level's alone, rather than also hiding the HUD with the level's panel.
  if (isOpen || !PauseMenuUI) return;
  VantorFPSController* player = fPSController.get();
  if (player && player->Inputs.pauseInput) OpenPauseMenuUI();
}

void SaveUIController::OpenSaveUI() {
  show(SaveUI, true);
  pause();
}

void SaveUIController::OpenPauseMenuUI() {
  // Checked here too because this is also a registered operation: without a panel, pausing would
  // hide the HUD with no menu to resume from.
  if (!PauseMenuUI) return;
  show(SaveUI, false);
  show(PauseMenuUI, true);
  pause();
}

void SaveUIController::OnClick_LoadGame() {
  show(VantorFPSUI, false);
  show(PauseMenuUI, false);
  show(SaveUI, false);
  show(LoadUI, true);
  if (eng::SceneObject* load = LoadUI.get())
    for (LoadSlotsHelper* slot : load->getComponentsInChildren<LoadSlotsHelper>(true)) slot->RefreshSlot();
}

void SaveUIController::OnClick_CloseLoadGame() {
  show(VantorFPSUI, false);
  show(PauseMenuUI, true);
  show(SaveUI, false);
  show(LoadUI, false);
}

void SaveUIController::CloseGameplayUI() {
  eng::time().setScale(1);
  if (VantorFPSController* player = fPSController.get())
    if (eng::CharacterController* capsule = player->charController.get()) capsule->setEnabled(true);
  show(SaveUI, false);
  show(PauseMenuUI, false);
  show(LoadUI, false);
  show(VantorFPSUI, true);
  isOpen = false;
}

void SaveUIController::OnClick_MainMenu() {
  // The clock is shared beyond this scene, so the paused scale would otherwise carry over into the
  // main menu.
  eng::time().setScale(1);
  eng::prefs().deleteKey(saveslots::kLastSavedKey);
  eng::SceneManager::get().loadSceneAsync(MainMenuSceneName);
}
