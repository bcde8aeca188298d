#pragma once
// The first scene's loading screen: loads the advert start-up scene behind the loading bar.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class loading : public eng::Behaviour {
 public:
  /// The scene loaded behind the bar.
  static constexpr const char* kNextScene = "Dare Scene";

  eng::Ref<eng::Slider> loadingSlider;
  eng::Ref<eng::Text> loadingText;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;

 private:
  eng::Routine loadNextScene();
};
