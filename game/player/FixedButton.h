#pragma once
// A button that only reports whether it is held.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/PointerHandler.h"

class FixedButton : public eng::Behaviour, public eng::PointerHandler {
 public:
  bool Pressed = false;

  void onPointerDown(const eng::PointerEvent&) override { Pressed = true; }
  void onPointerUp(const eng::PointerEvent&) override { Pressed = false; }
};
