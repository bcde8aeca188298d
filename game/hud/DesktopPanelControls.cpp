#include "hud/DesktopPanelControls.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "progress/ControlBindings.h"

ENG_COMPONENT(DesktopPanelControls);

void DesktopPanelControls::fields(eng::FieldVisitor& v) {
  v("PauseButton", PauseButton);
  v("PausePanel", PausePanel);
  v("Panels", Panels);
  v("ScreensOverPause", ScreensOverPause);
  v("MobileControls", MobileControls);
  v("OnPauseKey", OnPauseKey);
  v("OnResumeKey", OnResumeKey);
}

void DesktopPanelControls::onWake() {
  // Before the controls wake: once awake they switch the player to touch input for good.
  if (MobileControls && !eng::input().mouseAsTouch()) MobileControls->setActive(false);
}

namespace {

bool anyShown(const std::vector<eng::Ref<eng::SceneObject>>& list) {
  for (const auto& p : list)
    if (p && p->activeInHierarchy()) return true;
  return false;
}

// The first button marked cancel that the player can press in the screen's tree.
eng::Button* cancelButton(const eng::SceneObject& screen) {
  for (eng::Button* b : screen.getComponentsInChildren<eng::Button>(false))
    if (b->cancel && b->isActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace

bool DesktopPanelControls::anyPanelShown() const { return anyShown(Panels) || anyShown(ScreensOverPause); }

void DesktopPanelControls::onFrame() {
  if (PauseButton.empty() || !eng::input().buttonDown(PauseButton)) return;
  // A key being bound is the settings screen's, Escape included.
  if (ControlBindings::captureBusy()) return;
  // Only while paused: the first start's controls card shows during play, and the key pauses then.
  for (const auto& screen : ScreensOverPause)
    if (screen && screen->activeInHierarchy() && eng::time().scale() == 0) {
      if (eng::Button* back = cancelButton(*screen)) back->press();
      return;
    }
  if (PausePanel && PausePanel->activeInHierarchy())
    OnResumeKey.invoke();
  else if (!anyShown(Panels))
    OnPauseKey.invoke();
}

void DesktopPanelControls::onAfterFrame() {
  // After the player's look has captured the pointer for this frame.
  if (!anyPanelShown() || eng::input().mouseAsTouch()) return;
  eng::input().setCursorMode(eng::CursorMode::Free);
  eng::input().setCursorVisible(true);
}
