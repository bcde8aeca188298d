/*
 * Turns pointer events into writes to one bool of the player's input record. A press calls both
 * GetButton and GetButtonDown, and isToggle lets just one of them act; a release matters to hold
 * types alone. The target is looked up again for each write, and the image follows the state
 * written.
 */
#include "player/ButtonInput.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "player/VantorFPSController.h"

ENG_COMPONENT(ButtonInput);
ENG_OPERATION(ButtonInput, GetButton);
ENG_OPERATION(ButtonInput, GetButtonDown);
ENG_OPERATION(ButtonInput, GetButtonDownGunChange);

void ButtonInput::fields(eng::FieldVisitor& v) { v("_ButtonType", _ButtonType); }

void ButtonInput::onFirstFrame() {
  buttonImage.reset(object().getComponent<eng::Image>());
  // Starts the button dimmed before the player is looked up, so this happens without a player too.
  SpriteChange(false);
  VantorFPSController* player = VantorFPSController::Instance.get();
  // _Inputs points inside the controller and cannot tell when that is gone; this reference can, so
  // set the two together.
  inputsOwner_.reset(player);
  _Inputs = player ? &player->Inputs : nullptr;
  if (_Inputs) _Inputs->useMobileInputs();
}

void ButtonInput::onPointerDown(const eng::PointerEvent&) {
  GetButton(true);
  GetButtonDown();
}

void ButtonInput::onPointerUp(const eng::PointerEvent&) { GetButton(false); }

bool ButtonInput::isToggle(ButtonType t) {
  // A type missing from this list is a hold: it turns off again on release.
  return t == ButtonType::Run || t == ButtonType::Crouch || t == ButtonType::Ironsight || t == ButtonType::Inventory;
}

bool* ButtonInput::field() {
  // The owner is tested before the raw pointer is used, as the record does not outlive its
  // controller.
  if (!inputsOwner_ || !_Inputs) return nullptr;
  VantorFPSInputs& in = *_Inputs;
  switch (_ButtonType) {
    case ButtonType::Run: return &in.runInput;
    case ButtonType::Crouch: return &in.crouchInput;
    case ButtonType::Jump: return &in.jumpInput;
    case ButtonType::Shoot: return &in.shootInput;
    case ButtonType::Reload: return &in.reloadInput;
    case ButtonType::Ironsight: return &in.ironsightInput;
    case ButtonType::Inventory: return &in.inventoryInput;
    case ButtonType::PreviousWeapon: return &in.previousWeaponInput;
    case ButtonType::NextWeapon: return &in.nextWeaponInput;
    case ButtonType::ZoomIn: return &in.zoomInInput;
    case ButtonType::ZoomOut: return &in.zoomOutInput;
    case ButtonType::ThrowGrenade: return &in.throwItemInput;
    case ButtonType::Interaction: return &in.interactionInput;
  }
  return nullptr;
}

void ButtonInput::GetButton(bool inputState) {
  if (isToggle(_ButtonType)) return;
  if (bool* f = field()) *f = inputState;
  // Runs even when there is no input to write, so a hold button still lights up under the finger.
  SpriteChange(inputState);
}

void ButtonInput::GetButtonDown() {
  if (!isToggle(_ButtonType)) return;
  bool* f = field();
  // A toggle has no state to show without its input, so the image stays as it is.
  if (!f) return;
  *f = !*f;
  SpriteChange(*f);
}

void ButtonInput::GetButtonDownGunChange() {}

void ButtonInput::SpriteChange(bool inputState) {
  // Sets the whole colour, not just the opacity: the image is drawn untinted, at alpha 1 when on
  // and 0.5 when off.
  if (eng::Image* img = buttonImage.get()) img->color = eng::Color(1, 1, 1, inputState ? 1.0f : kOffAlpha);
}
