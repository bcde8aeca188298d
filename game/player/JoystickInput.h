#pragma once
// The on-screen movement stick: a drag on its background gives a direction of length at most 1,
// and the knob follows the finger up to the rim.
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace eng {
class Image;
}  // namespace eng

class JoystickInput : public eng::Behaviour, public eng::PointerHandler {
 public:
  float KnobRestriction = 2;
  eng::Ref<eng::Image> JoystickBackgroundImage;
  eng::Ref<eng::Image> KnobImage;
  /// x sideways and z forward, each in [-1, 1], length at most 1; y is 0.
  eng::Vec3 InputVector{0};
  static inline eng::Ref<JoystickInput> Instance;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;

  void OnDrag(const eng::PointerEvent& pointer);

 private:
  void placeKnob(eng::Vec2 anchored);
};
