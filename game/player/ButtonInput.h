#pragma once
// An on-screen button that drives one input of the player: a toggle flips on each press, a hold
// is on while pressed. The button shows the input's state by its opacity.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace eng {
class Image;
}  // namespace eng

class VantorFPSController;
class VantorFPSInputs;

class ButtonInput : public eng::Behaviour, public eng::PointerHandler {
 public:
  enum class ButtonType {
    Run, Crouch, Jump, Shoot, Reload, Ironsight, Inventory, PreviousWeapon, NextWeapon, ZoomIn, ZoomOut, ThrowGrenade,
    Interaction
  };
  /// Opacity of a button whose input is off.
  static constexpr float kOffAlpha = 0.5f;

  ButtonType _ButtonType = ButtonType::Run;
  /// The player's input record (the controller's Inputs), taken before the first frame.
  VantorFPSInputs* _Inputs = nullptr;
  eng::Ref<eng::Image> buttonImage;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onPointerDown(const eng::PointerEvent&) override;
  void onPointerUp(const eng::PointerEvent&) override;

  /// Hold types: the input follows `inputState`.
  void GetButton(bool inputState);
  /// Toggle types: the input flips.
  void GetButtonDown();
  void GetButtonDownGunChange();
  /// Full opacity for an input that is on, half for one that is off.
  void SpriteChange(bool inputState);

  /// True for the types that flip on each press.
  static bool isToggle(ButtonType t);

 private:
  /// The input field this button drives, or nullptr before the first frame or without a player.
  bool* field();
  eng::Ref<VantorFPSController> inputsOwner_;
};

template <>
struct eng::EnumNames<ButtonInput::ButtonType> {
  static std::vector<std::string_view> names() {
    return {"Run", "Crouch", "Jump", "Shoot", "Reload", "Ironsight", "Inventory", "PreviousWeapon", "NextWeapon",
            "ZoomIn", "ZoomOut", "ThrowGrenade", "Interaction"};
  }
};
