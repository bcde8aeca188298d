#pragma once
// A clickable widget: onClick runs when a click ends on it while it is interactable.
#include "engine/data/EventList.h"
#include "engine/scene/Listed.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public Listed<Button> {
 public:
  EventList onClick;
  /// Escape (or the pad's B) presses the topmost such button the player can reach: back, close, no.
  bool cancel = false;

  /// Runs onClick if interactable (as a click would); returns whether it ran.
  bool press();

  bool wantsPointer(PointerEventType t) const override;
  void onPointerClick(const PointerEvent& e) override;
  void fields(FieldVisitor& v) override;
};

}  // namespace eng
