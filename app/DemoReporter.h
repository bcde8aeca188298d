#pragma once
// The demo scene's narrator: says what ran (wake, first frame, a line a second), drives the walking
// figure and answers the demo button and slider.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng

class DemoReporter : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> walker;
  eng::Ref<eng::Text> label;
  /// Walking blend the figure plays (0 idle, 1 walk, 2 run).
  float walkBlend = 1;
  /// Seconds between two progress lines.
  float reportEvery = 1;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;
  void OnButton();
  void OnSlider(float value);

 private:
  double nextReport_ = 0;
  int presses_ = 0;
};
