#pragma once
// A text that shows a slider's value as the player reads it ("1.5x", "75°", "80%"): the value
// times `multiplier`, written with `format` (one {} placeholder, with its width and precision if any). It follows
// the slider every frame, whoever moved it.
#include <string>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {

class Slider;
class Text;

class SliderValueLabel : public Behaviour {
 public:
  /// The slider shown (default: the parent's).
  Ref<Slider> slider;
  std::string format = "{:.1f}";
  float multiplier = 1;

  /// The label for a value.
  std::string labelFor(float value) const;
  void onWake() override;
  void onFrame() override;
  void fields(FieldVisitor& v) override;

 private:
  Ref<Text> text_;
};

}  // namespace eng
