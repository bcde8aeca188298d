#pragma once
// The player's settings screen, reached from the main menu and the pause panel: look
// sensitivity for touch, mouse and gamepad, inverted look, field of view, sound and music
// volume and subtitles, with a reset to the defaults. Opening it shows what is saved; a moved slider or a flipped toggle is saved at once
// (PlayerSettings, VolumeSettings) and whoever uses the value applies it on the next frame.
// The widgets are found by name among the screen's children.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "progress/PlayerSettings.h"

namespace eng {
class Slider;
class Toggle;
}  // namespace eng

class SettingsScreen : public eng::Behaviour {
 public:
  void onWake() override;
  void onEnabled() override;
  void onFrame() override;

  /// Saves the defaults of every setting (full volumes) and shows them.
  void ResetToDefaults();

 private:
  void show();
  PlayerSettings::Values fromWidgets(const PlayerSettings::Values& base) const;

  eng::Ref<eng::Slider> touchLook_, mouseLook_, padLook_, fieldOfView_, sound_, music_;
  eng::Ref<eng::Toggle> invertLook_, subtitles_;
  PlayerSettings::Values shown_;
  float shownSound_ = 1, shownMusic_ = 1;
};
