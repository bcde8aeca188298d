/*
 * Lets the player open the save screen from inside a trigger volume. The physics callbacks keep
 * _canInteract and the prompt up to date, and onFrame reads that flag together with the interact
 * input. The point's ProgressMessage is handed to the menu, where a slot picks it up as its
 * caption once it is pressed.
 */
#include "world/SaveTrigger.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "level/SaveUIController.h"
#include "player/VantorFPSController.h"

ENG_COMPONENT(SaveTrigger);
ENG_OPERATION(SaveTrigger, ToggleInteractionText);
ENG_OPERATION(SaveTrigger, OpenSaveUIFromTrigger);

void SaveTrigger::fields(eng::FieldVisitor& v) {
  v("ProgressMessage", ProgressMessage);
  v("PreviousSaveTriggers", PreviousSaveTriggers);
  v("OnResumeFromHere", OnResumeFromHere);
}

void SaveTrigger::onFirstFrame() {
  if (auto* collider = object().getComponent<eng::Collider>()) collider->setTrigger(true);
  if (eng::Camera* cam = eng::Camera::main()) _camera.reset(&cam->transform());
  prompt.Find(scene(), "SaveTrigger \"" + object().name + "\"");
}

void SaveTrigger::onTriggerStay(eng::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  _canInteract = true;
  ToggleInteractionText(true);
}

void SaveTrigger::onTriggerExit(eng::Collider&) {
  _canInteract = false;
  ToggleInteractionText(false);
}

void SaveTrigger::ToggleInteractionText(bool show) {
  if (show)
    prompt.Show(kPromptText, *this);
  else
    prompt.Hide(*this);
}

void SaveTrigger::onFrame() {
  if (!_canInteract) return;
  SaveUIController* menu = SaveUIController::Instance.get();
  // An open menu blocks the input, so holding the key does not open the screen again on every
  // frame.
  if (!menu || menu->isOpen) return;
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (player && player->Inputs.interactionInput) OpenSaveUIFromTrigger();
}

void SaveTrigger::OpenSaveUIFromTrigger() {
  SaveUIController* menu = SaveUIController::Instance.get();
  if (!menu) return;
  menu->OpenSaveUI();
  menu->ProgressMessage = ProgressMessage;
}

void SaveTrigger::RunResumeEvents() {
  // The earlier points' events are invoked directly, not through their own RunResumeEvents, so the
  // list is not followed further: if C lists only B, and B lists A, resuming at C skips A's
  // events.
  for (const auto& earlier : PreviousSaveTriggers)
    if (SaveTrigger* t = earlier.get()) t->OnResumeFromHere.invoke();
  OnResumeFromHere.invoke();
}
