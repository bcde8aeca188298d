#pragma once
// The level's panels on a desktop: the pause key opens and closes the pause panel, the pointer is
// freed and the keyboard and pad work the widgets while any panel is up (the look captures the
// pointer and the keys play the rest of the time), and the on-screen controls are put away unless
// the pointer plays as a finger (--touch, phones).
#include <string>
#include <vector>

#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class DesktopPanelControls : public eng::Behaviour {
 public:
  /// Input button that pauses and resumes.
  std::string PauseButton = "Pause";
  eng::Ref<eng::SceneObject> PausePanel;
  /// Panels that need the pointer while shown (pause, level end, game over).
  std::vector<eng::Ref<eng::SceneObject>> Panels;
  /// Screens opened over the pause panel (settings, the controls card, the layout editor): while
  /// one is up in the pause the pause key presses its button marked cancel (back to the pause
  /// panel) instead of resuming, and the pointer stays free as for a panel.
  std::vector<eng::Ref<eng::SceneObject>> ScreensOverPause;
  /// The on-screen controls; switched off when waking on a desktop.
  eng::Ref<eng::SceneObject> MobileControls;
  /// Run when the pause key is pressed during play, and while the pause panel is up.
  eng::EventList OnPauseKey;
  eng::EventList OnResumeKey;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;
  void onAfterFrame() override;

  /// True while any of Panels is shown, or a screen over the pause.
  bool anyPanelShown() const;
  /// The screen of ScreensOverPause that is up while the game is paused, or null.
  eng::SceneObject* screenOverPause() const;

 private:
  eng::Ref<eng::SceneObject> screenBefore_;
};
