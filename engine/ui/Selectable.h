#pragma once
// Base of the widgets the player operates (buttons, toggles, sliders): the interactable flag,
// the tint of the target graphic for normal, highlighted, pressed and disabled, and pointer state.
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Graphic;

class Selectable : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;
  /// The graphic tinted by state (default: the graphic on this object).
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Own flag and every canvas group above allow interaction.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }
  /// The tint for the current state.
  Color stateColor() const;

  void onWake() override;
  void onAfterFrame() override;
  void onDisabled() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void fields(FieldVisitor& v) override;

 protected:
  /// Applies stateColor() to the target graphic.
  void applyTint();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace eng
