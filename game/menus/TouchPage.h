#pragma once
// The touch page of the settings screen (its sliders and toggle are saved by SettingsScreen):
// EDIT LAYOUT, shown while the on-screen controls are up, closes the screen and opens the
// layout editor over them; RESET brings back the designed size, opacity, handedness and layout.
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "menus/SettingsPage.h"

namespace eng {
class SceneObject;
}

class TouchPage : public eng::Behaviour, public SettingsPage {
 public:
  /// The EDIT LAYOUT button.
  eng::Ref<eng::SceneObject> EditLayoutButton;
  /// What EDIT LAYOUT closes (default: the settings screen this page is on).
  eng::Ref<eng::SceneObject> Screen;
  /// Shown instead of the button when there are no on-screen controls to edit.
  eng::Ref<eng::SceneObject> NoControlsNote;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;
  void ResetPage() override;
  /// Asks for the layout editor and closes the screen.
  void EditLayout();
};
