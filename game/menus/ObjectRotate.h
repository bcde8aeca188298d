#pragma once
// Turns a displayed weapon model under the player's finger or mouse: dragging turns it about its
// own up and backward axes, letting go puts it back, and while idle it turns slowly by itself.
// The model needs a collider for the pointer to find it.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/PointerHandler.h"

class ObjectRotate : public eng::Behaviour, public eng::PointerHandler {
 public:
  /// Kept for designers; the turn rates below are fixed.
  float rotatespeed = 10;
  bool dragging = false;

  /// Degrees per unit of the "Mouse X" and "Mouse Y" axes while dragging (150 degrees per radian).
  static constexpr float kDragDegreesPerAxisUnit = 2.618f;
  /// The axes' units per pixel of pointer movement (their mouse sensitivity), so a finger turns
  /// the model as far as the mouse does.
  static constexpr float kAxisUnitsPerPixel = 0.1f;
  /// Degrees about the up axis per frame while idle.
  static constexpr float kIdleDegreesPerFrame = -0.5f;

  void fields(eng::FieldVisitor& v) override;
  void onFrame() override;
  bool wantsPointer(eng::PointerEventType t) const override;
  void onBeginDrag(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;
  void onEndDrag(const eng::PointerEvent& e) override;
};
