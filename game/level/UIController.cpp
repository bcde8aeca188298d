/*
 * Prepares the level HUD on its first frame and offers small operations that replay the headshot
 * notice, switch the fire button and bring up the native ad. All the references come from the
 * scene data through fields, and the methods test the ones they use, so a HUD without some of
 * these objects still works.
 */
#include "level/UIController.h"

#include "engine/data/TypeRegistry.h"
#include "engine/services/Advertising.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Text.h"
#include "level/GameControllerScript.h"

ENG_COMPONENT(UIController);
ENG_OPERATION(UIController, ShowHeadShot);
ENG_OPERATION(UIController, SetFireButtons);
ENG_OPERATION(UIController, shownormalbanner);

void UIController::fields(eng::FieldVisitor& v) {
  v("GCS", GCS);
  v("CutSceneText", CutSceneText);
  v("HeadShot", HeadShot);
  v("FireButton", FireButton);
  v("ThrowGrenadeBtn", ThrowGrenadeBtn);
  v("LevelNumber", LevelNumber);
  v("LevelNumber1", LevelNumber1);
  v("ZombieCount", ZombieCount);
  v("ZombieCount1", ZombieCount1);
  v("cutscene", cutscene);
  v("Fireselection", Fireselection);
}

void UIController::onFirstFrame() {
  // Shown at once only if a cutscene object is set and already inactive; with no cutscene
  // reference the selection is left as it was.
  if (cutscene && !cutscene->activeSelf() && Fireselection) Fireselection->setActive(true);
  eng::ads::hide(eng::ads::Placement::Rectangle);
  if (eng::SceneManager::get().activeSceneName() == "Night_scene") eng::ads::show(eng::ads::Placement::Native);
}

void UIController::ShowHeadShot() {
  if (!HeadShot) return;
  // Switching off first makes the next line a real activation even while the notice of the last
  // headshot is still up.
  HeadShot->setActive(false);
  HeadShot->setActive(true);
}

void UIController::SetFireButtons(bool newVal) {
  if (FireButton) FireButton->setActive(newVal);
}

void UIController::shownormalbanner() { eng::ads::show(eng::ads::Placement::Native); }
