#pragma once
// Every input the player's systems read, gathered once per frame. Desktop mode polls the named
// axes and buttons (a gamepad drives them too); mobile mode is written by the on-screen controls.
#include <string>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/input/Keys.h"
#include "engine/scene/Ref.h"

class CameraController;

class VantorFPSInputs {
 public:
  std::string Horizontal = "Horizontal";
  std::string Vertical = "Vertical";
  std::string mouseScrollWheel = "Mouse ScrollWheel";
  float horizontal = 0;
  float vertical = 0;
  eng::Vec2 inputVector{0, 0};
  bool runInput = false;
  std::string jumpButton;
  eng::Key jumpKey = eng::Key::None;
  bool jumpInput = false;
  std::string crouchButton;
  eng::Key crouchKey = eng::Key::None;
  bool crouchInput = false;
  std::string runButton;
  eng::Key runKey = eng::Key::None;
  eng::Key shootKey = eng::Key::Mouse0;
  std::string shootButton;
  bool shootInput = false;
  std::string ironSightButton = "Ironsight";
  eng::Key ironSightInputKey = eng::Key::Mouse1;
  bool ironsightInput = false;
  std::string ReloadButton = "Reload";
  eng::Key ReloadKey = eng::Key::None;
  bool reloadInput = false;
  std::string NextWeaponButton = "NextWeapon";
  eng::Key NextWeaponKey = eng::Key::None;
  bool nextWeaponInput = false;
  std::string PreviousWeaponButton = "PreviousWeapon";
  eng::Key PreviousWeaponKey = eng::Key::None;
  bool previousWeaponInput = false;
  eng::Key InventoryKey = eng::Key::None;
  std::string InventoryButton = "Inventory";
  bool inventoryInput = false;
  eng::Key InteractionKey = eng::Key::None;
  std::string InteractionButton = "Interaction";
  bool interactionInput = false;
  eng::Key PauseKey = eng::Key::None;
  std::string PauseButton = "Pause";
  bool pauseInput = false;
  eng::Key ThrowItemKey = eng::Key::None;
  std::string ThrowItemButton = "ThrowItem";
  bool throwItemInput = false;
  eng::Key ZoomOutKey = eng::Key::KeypadMinus;
  std::string ZoomOutButton;
  bool zoomOutInput = false;
  eng::Key ZoomInKey = eng::Key::KeypadPlus;
  std::string ZoomInButton;
  bool zoomInInput = false;
  bool usingMobileInputs = false;
  eng::Ref<CameraController> camController;

  void fields(eng::FieldVisitor& v);
  /// Reads this frame's input; the player controller calls it every frame before its state update.
  void HandleInputs();
  /// Switches to mobile mode (the on-screen controls call it before their first frame). On a
  /// desktop the mouse then acts as a finger, so the pointer is released.
  void useMobileInputs();
};
