#pragma once
// The frame the touch layout editor lays over one on-screen control: pressing it selects the
// control and dragging it moves the control. It takes the pointer, so the control under it does
// not act while the layout is edited.
#include <string>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

class TouchLayoutEditor;

class TouchControlHandle : public eng::Behaviour, public eng::PointerHandler {
 public:
  /// The control it moves (its parent), named as in the rig.
  std::string control;
  TouchLayoutEditor* editor = nullptr;

  bool wantsPointer(eng::PointerEventType t) const override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;
};
