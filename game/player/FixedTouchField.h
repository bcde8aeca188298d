#pragma once
// A drag area that reports how far its finger moved since the previous frame.
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/PointerHandler.h"

class FixedTouchField : public eng::Behaviour, public eng::PointerHandler {
 public:
  eng::Vec2 TouchDist{0};
  eng::Vec2 PointerOld{0};
  int PointerId = 0;
  bool Pressed = false;
  static inline eng::Ref<FixedTouchField> Instance;

  void onWake() override;
  void onFrame() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;
};
