#pragma once
// The weapon shop between the main menu and a level. This much of it is built: the shop's
// opening (the first weapon is always owned, the balance shown), its back button, and the play
// button that loads the level behind a progress bar. Buying weapons, models and skins comes with
// the shop itself.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class GunSelection : public eng::Behaviour {
 public:
  /// The shop of the current scene.
  static inline eng::Ref<GunSelection> GunInstance;
  /// Raised by the back action; the main menu then opens on its level grid.
  static inline bool mainmenuscenebool = false;

  eng::Ref<eng::Slider> loadingSlider;
  eng::Ref<eng::Text> loadingText;
  eng::Ref<eng::SceneObject> Loadingimg;
  eng::Ref<eng::SceneObject> NoPricePannel;
  int TotalPrice = 0;
  eng::Ref<eng::Text> TotalPriceText;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void loadpreviousscene();
  void Nextscene();

 private:
  eng::Routine loadLevel();
};
