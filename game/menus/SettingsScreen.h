#pragma once
// The player's settings screen, reached from the main menu and the pause panel. Its pages are
// children of its box, shown one at a time by the tab buttons of the same names under
// "Box/Tabs". This behaviour runs the general page: look sensitivity for touch, mouse and
// gamepad, inverted look, field of view, sound and music volume and subtitles, and the touch
// page's size, opacity and left-handed layout of the on-screen controls. Opening it shows
// what is saved; a moved slider or a flipped toggle is saved at once (PlayerSettings,
// VolumeSettings) and whoever uses the value applies it on the next frame. RESET resets the page
// shown (a page with settings of its own is a SettingsPage).
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "progress/PlayerSettings.h"

namespace eng {
class Slider;
class Toggle;
}  // namespace eng

class SettingsScreen : public eng::Behaviour {
 public:
  /// The pages, in tab order; the first opens first.
  std::vector<std::string> Pages{"General", "Controls", "Touch", "Graphics"};
  eng::Color TabColor{0.17f, 0.21f, 0.15f, 1};
  eng::Color ShownTabColor{0.45f, 0.4f, 0.2f, 1};

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onEnabled() override;
  void onFrame() override;
  void onDisabled() override;

  /// Saves the defaults of the settings of the page shown (on the general page: full volumes)
  /// and shows them.
  void ResetToDefaults();
  /// Shows the named page and lights its tab.
  void ShowPage(const std::string& page);
  /// The page shown.
  const std::string& shownPage() const { return shownPage_; }

 private:
  void show();
  void saveChanges();
  PlayerSettings::Values fromWidgets(const PlayerSettings::Values& base) const;

  eng::Ref<eng::Slider> touchLook_, mouseLook_, padLook_, fieldOfView_, sound_, music_;
  eng::Ref<eng::Toggle> invertLook_, subtitles_;
  eng::Ref<eng::Slider> controlsScale_, controlsOpacity_, safeAreaMargin_;
  eng::Ref<eng::Toggle> leftHanded_;
  PlayerSettings::Values shown_;
  float shownSound_ = 1, shownMusic_ = 1;
  std::string shownPage_;
};
