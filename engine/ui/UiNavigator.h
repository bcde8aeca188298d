#pragma once
// Keyboard and gamepad use of the widgets: the arrows, the D-pad and the left stick move the
// event system's selection to the nearest widget in that direction; Enter (or A) presses the
// selected button or flips the selected toggle; left and right step a selected slider; Escape
// (or B) presses the topmost button marked `cancel`. Only widgets the pointer could reach count,
// so a dialog on top keeps the focus to itself. A touch or a click hides the focus frame again.
#include <optional>

#include "engine/core/Types.h"
#include "engine/ui/UiRect.h"

namespace eng {

class EventSystem;
class Input;
class Selectable;
class UiTree;

class UiNavigator {
 public:
  /// Share of a slider's range one step moves.
  static constexpr float kSliderStep = 0.1f;
  /// Stick deflection that counts as a direction.
  static constexpr float kStickPress = 0.5f;

  /// Reads this frame's keys and pad and acts on `es`'s selection; call after the pointers.
  void update(const UiTree& tree, const Input& input, EventSystem& es);
  /// Screen rectangle of the selected widget while the keyboard or pad is in use.
  std::optional<UiRect> focusRect() const { return showing_ ? focus_ : std::nullopt; }

 private:
  struct Candidate {
    Selectable* widget;
    UiRect bounds;
  };
  std::optional<UiRect> focus_;
  bool showing_ = false;
  Vec2 stickBefore_{0};
};

}  // namespace eng
