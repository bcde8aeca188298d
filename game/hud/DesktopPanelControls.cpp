#include "hud/DesktopPanelControls.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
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

// A screen counts as over the pause only while the game is paused: the first start's controls
// card shows during play, and play keeps the pointer and the keys then.
eng::SceneObject* DesktopPanelControls::screenOverPause() const {
  if (eng::time().scale() != 0) return nullptr;
  for (const auto& screen : ScreensOverPause)
    if (screen && screen->activeInHierarchy()) return screen.get();
  return nullptr;
}

bool DesktopPanelControls::anyPanelShown() const { return anyShown(Panels) || screenOverPause(); }

void DesktopPanelControls::onFrame() {
  if (PauseButton.empty() || !eng::input().buttonDown(PauseButton)) return;
  // A key being bound is the settings screen's, Escape included.
  if (ControlBindings::captureBusy()) return;
  // One step back per press: the screen up when the frame began (the widget navigation may have
  // closed it with this very press already).
  if (eng::SceneObject* screen = screenBefore_.get()) {
    if (screen->activeInHierarchy())
      if (eng::Button* back = cancelButton(*screen)) back->press();
    return;
  }
  if (PausePanel && PausePanel->activeInHierarchy())
    OnResumeKey.invoke();
  else if (!anyShown(Panels))
    OnPauseKey.invoke();
}

void DesktopPanelControls::onAfterFrame() {
  // The keyboard and the pad work the panels while one is up (they play the game otherwise),
  // except while a key is being bound: then they are the binding's.
  if (eng::EventSystem* es = eng::EventSystem::current()) es->navigation = anyPanelShown() && !ControlBindings::captureBusy();
  screenBefore_.reset(screenOverPause());
  // After the player's look has captured the pointer for this frame.
  if (!anyPanelShown() || eng::input().mouseAsTouch()) return;
  eng::input().setCursorMode(eng::CursorMode::Free);
  eng::input().setCursorVisible(true);
}
