/*
 * Condenses keys, named buttons, axes or the touch stick into one movement vector and a set of
 * flags. HandleInputs() works out the movement in both modes, then returns early in mobile mode so
 * that the flags keep what was written from outside. On the desktop most flags follow whether the
 * button is held, but the jump flag is latched until it is consumed and the inventory flag flips
 * on each press.
 */
#include "player/VantorFPSInputs.h"

#include <cmath>

#include "engine/input/Input.h"
#include "player/CameraController.h"
#include "player/JoystickInput.h"

void VantorFPSInputs::fields(eng::FieldVisitor& v) {
  v("Horizontal", Horizontal);
  v("Vertical", Vertical);
  v("mouseScrollWheel", mouseScrollWheel);
  v("jumpButton", jumpButton);
  v("jumpKey", jumpKey);
  v("crouchButton", crouchButton);
  v("crouchKey", crouchKey);
  v("runButton", runButton);
  v("runKey", runKey);
  v("shootKey", shootKey);
  v("shootButton", shootButton);
  v("ironSightButton", ironSightButton);
  v("ironSightInputKey", ironSightInputKey);
  v("ReloadButton", ReloadButton);
  v("ReloadKey", ReloadKey);
  v("NextWeaponButton", NextWeaponButton);
  v("NextWeaponKey", NextWeaponKey);
  v("PreviousWeaponButton", PreviousWeaponButton);
  v("PreviousWeaponKey", PreviousWeaponKey);
  v("InventoryKey", InventoryKey);
  v("InventoryButton", InventoryButton);
  v("InteractionKey", InteractionKey);
  v("InteractionButton", InteractionButton);
  v("PauseKey", PauseKey);
  v("PauseButton", PauseButton);
  v("ThrowItemKey", ThrowItemKey);
  v("ThrowItemButton", ThrowItemButton);
  v("ZoomOutKey", ZoomOutKey);
  v("ZoomOutButton", ZoomOutButton);
  v("ZoomInKey", ZoomInKey);
  v("ZoomInButton", ZoomInButton);
  v("usingMobileInputs", usingMobileInputs);
}

namespace {

// An input is read from its named button when a name is set, else from its key.
bool held(const std::string& button, eng::Key key) {
  const eng::Input& in = eng::input();
  // A named button replaces the key rather than adding to it: by default "Ironsight" is set, so
  // Mouse1 is not read for it, while the empty shootButton leaves shooting to Mouse0.
  return button.empty() ? in.key(key) : in.button(button);
}

bool pressed(const std::string& button, eng::Key key) {
  const eng::Input& in = eng::input();
  return button.empty() ? in.keyDown(key) : in.buttonDown(button);
}

}  // namespace

void VantorFPSInputs::HandleInputs() {
  const eng::Input& in = eng::input();

  eng::Vec2 move{0};
  if (usingMobileInputs) {
    // The stick's x and z become the vector's x and y; without a stick the movement stays zero.
    if (JoystickInput* stick = JoystickInput::Instance.get()) move = {stick->InputVector.x, stick->InputVector.z};
  } else {
    horizontal = in.axis(Horizontal);
    vertical = in.axis(Vertical);
    move = {horizontal, vertical};
  }
  // Has to precede the length test: a NaN would fail the comparison and pass through, and an
  // infinite value would normalize to NaN.
  if (!std::isfinite(move.x) || !std::isfinite(move.y)) move = eng::Vec2{0};
  // Keeps diagonals no faster than straight movement: (1, 1) becomes about (0.71, 0.71), while a
  // half push such as (0.3, 0.4) keeps its length of 0.5.
  if (glm::dot(move, move) > 1) move = glm::normalize(move);
  inputVector = move;
  if (usingMobileInputs) return;

  // A jump request stays set until the controller consumes it, so a press in the air jumps on landing.
  if (!jumpInput) jumpInput = pressed(jumpButton, jumpKey);
  runInput = held(runButton, runKey);
  crouchInput = held(crouchButton, crouchKey);
  ironsightInput = held(ironSightButton, ironSightInputKey);
  shootInput = held(shootButton, shootKey);
  reloadInput = held(ReloadButton, ReloadKey);

  // Last frame's value, saved before it is overwritten. The axes are only a fallback for the
  // buttons, and these checks keep the two directions apart: the next axis is ignored if previous
  // was active last frame, and the previous axis is ignored if next is active now.
  const bool previousBefore = previousWeaponInput;
  nextWeaponInput = held(NextWeaponButton, NextWeaponKey);
  if (!nextWeaponInput && !previousBefore) nextWeaponInput = in.axis(NextWeaponButton) != 0;
  previousWeaponInput = held(PreviousWeaponButton, PreviousWeaponKey);
  if (!previousWeaponInput && !nextWeaponInput) previousWeaponInput = in.axis(PreviousWeaponButton) != 0;

  // One press opens the inventory screen and the next closes it, like the touch BAG button.
  if (pressed(InventoryButton, InventoryKey)) inventoryInput = !inventoryInput;
  // Repeated every desktop frame, so closing the inventory brings back the camera's own hideCursor
  // setting without a separate step.
  if (CameraController* cam = camController.get()) cam->ToggleCursor(inventoryInput ? false : cam->hideCursor);

  interactionInput = held(InteractionButton, InteractionKey);
  // True for as long as the button is down, so a reader that wants one action per press has to
  // detect the change itself.
  pauseInput = held(PauseButton, PauseKey);
  throwItemInput = held(ThrowItemButton, ThrowItemKey);
  zoomOutInput = held(ZoomOutButton, ZoomOutKey);
  zoomInInput = held(ZoomInButton, ZoomInKey);
}

void VantorFPSInputs::useMobileInputs() {
  // From here on HandleInputs() stops polling the flags, so each keeps its last value until
  // something else writes it.
  usingMobileInputs = true;
  eng::Input& in = eng::input();
  in.setMouseAsTouch(true);
  in.setCursorMode(eng::CursorMode::Free);
  in.setCursorVisible(true);
}
