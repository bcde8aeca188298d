#include "hud/DesktopPanelControls.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

ENG_COMPONENT(DesktopPanelControls);

void DesktopPanelControls::fields(eng::FieldVisitor& v) {
  v("PauseButton", PauseButton);
  v("PausePanel", PausePanel);
  v("Panels", Panels);
  v("MobileControls", MobileControls);
  v("OnPauseKey", OnPauseKey);
  v("OnResumeKey", OnResumeKey);
}

void DesktopPanelControls::onWake() {
  // Before the controls wake: once awake they switch the player to touch input for good.
  if (MobileControls && !eng::input().mouseAsTouch()) MobileControls->setActive(false);
}

bool DesktopPanelControls::anyPanelShown() const {
  for (const auto& p : Panels)
    if (p && p->activeInHierarchy()) return true;
  return false;
}

void DesktopPanelControls::onFrame() {
  if (PauseButton.empty() || !eng::input().buttonDown(PauseButton)) return;
  if (PausePanel && PausePanel->activeInHierarchy())
    OnResumeKey.invoke();
  else if (!anyPanelShown())
    OnPauseKey.invoke();
}

void DesktopPanelControls::onAfterFrame() {
  // After the player's look has captured the pointer for this frame.
  if (!anyPanelShown() || eng::input().mouseAsTouch()) return;
  eng::input().setCursorMode(eng::CursorMode::Free);
  eng::input().setCursorVisible(true);
}
