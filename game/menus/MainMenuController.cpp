/*
 * Connects the main menu's buttons to scene changes, panel animations, hint texts and sounds. The
 * first frame fades the menu in and applies the cursor setting; after that the class acts when its
 * operations are called. Scene changes share fadeTo and the two panels share playState. Sounds go
 * through playMenuClip, so the menu also works without an audio manager.
 */
#include "menus/MainMenuController.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuFader.h"

ENG_COMPONENT(MainMenuController);
ENG_OPERATION(MainMenuController, SceneSelect);
ENG_OPERATION(MainMenuController, ShopSelect);
ENG_OPERATION(MainMenuController, OnHoverChangeText);
ENG_OPERATION(MainMenuController, ToggleOptionsMenu);
ENG_OPERATION(MainMenuController, ToggleLoadMenu);
ENG_OPERATION(MainMenuController, SetInputButton);
ENG_OPERATION(MainMenuController, ExitApplication);
ENG_OPERATION(MainMenuController, ToggleCursor);

void MainMenuController::fields(eng::FieldVisitor& v) {
  v("ButtonInfoText", ButtonInfoText);
  v("StartBtnHoverText", StartBtnHoverText);
  v("LoadBtnHoverText", LoadBtnHoverText);
  v("ShopBtnHoverText", ShopBtnHoverText);
  v("OptionsBtnHoverText", OptionsBtnHoverText);
  v("QuitBtnHoverText", QuitBtnHoverText);
  v("LoadSlotBtnHoverText", LoadSlotBtnHoverText);
  v("TextureQualityText", TextureQualityText);
  v("AntiAliasingText", AntiAliasingText);
  v("ShadowsText", ShadowsText);
  v("VSyncText", VSyncText);
  v("ResolutionText", ResolutionText);
  v("_animator", _animator);
  v("OptionsMenu_OpenAnimation", OptionsMenu_OpenAnimation);
  v("OptionsMenu_CloseAnimation", OptionsMenu_CloseAnimation);
  v("LoadMenu_OpenAnimation", LoadMenu_OpenAnimation);
  v("LoadMenu_CloseAnimation", LoadMenu_CloseAnimation);
  v("SceneSelectName", SceneSelectName);
  v("ShopSelectName", ShopSelectName);
  v("ButtonClickSFX", ButtonClickSFX);
  v("ButtonHoverSFX", ButtonHoverSFX);
  v("HideCursor", HideCursor);
}

void MainMenuController::onFirstFrame() {
  fadeInMenu(scene());
  ToggleCursor();
}

void MainMenuController::fadeTo(const std::string& sceneName) {
  fadeToMenuScene(scene(), sceneName);
  playMenuClip(ButtonClickSFX);
}

void MainMenuController::SceneSelect() { fadeTo(SceneSelectName); }
void MainMenuController::ShopSelect() { fadeTo(ShopSelectName); }

// The name must match exactly, including case and spaces, as in "Load Slot". An unknown name
// leaves the text as it is but still plays the hover sound.
void MainMenuController::OnHoverChangeText(std::string_view ButtonName) {
  // The table points at the member strings instead of copying them, and only the matching one is
  // copied into the label.
  const std::pair<std::string_view, const std::string*> table[] = {
      {"Start", &StartBtnHoverText},     {"Load", &LoadBtnHoverText},
      {"Shop", &ShopBtnHoverText},       {"Options", &OptionsBtnHoverText},
      {"Quit", &QuitBtnHoverText},       {"Load Slot", &LoadSlotBtnHoverText},
      {"Texture Quality", &TextureQualityText}, {"Anti Aliasing", &AntiAliasingText},
      {"Shadows", &ShadowsText},         {"VSync", &VSyncText},
      {"Resolution", &ResolutionText},
  };
  for (const auto& [name, text] : table)
    if (name == ButtonName && ButtonInfoText) ButtonInfoText->text = *text;
  playMenuClip(ButtonHoverSFX);
}

// An empty state name skips the animation, so a panel without one still plays its click sound.
void MainMenuController::playState(const std::string& state) {
  if (eng::Animator* animator = _animator.get(); animator && !state.empty()) animator->play(state);
}

// The open state is not remembered here. The caller says which way to go, and passing the same
// value twice asks for the same animation again.
void MainMenuController::ToggleOptionsMenu(bool open) {
  playState(open ? OptionsMenu_OpenAnimation : OptionsMenu_CloseAnimation);
  playMenuClip(ButtonClickSFX);
}

void MainMenuController::ToggleLoadMenu(bool open) {
  playState(open ? LoadMenu_OpenAnimation : LoadMenu_CloseAnimation);
  playMenuClip(ButtonClickSFX);
}

// The button is held as a Ref and resolved only when the delay is over, not at the time of the
// call.
void MainMenuController::SetInputButton(eng::SceneObject* Btn) {
  eng::Ref<eng::SceneObject> target(Btn);
  invoke("SetInputButton", kSelectDelay, [target] {
    if (eng::EventSystem* events = eng::EventSystem::current()) events->select(target.get());
  });
}

void MainMenuController::ExitApplication() {
  playMenuClip(ButtonClickSFX);
  eng::device::quit();
}

// Applies HideCursor instead of flipping the cursor, so repeated calls give the same result. A
// later change of HideCursor shows only once this is called again.
void MainMenuController::ToggleCursor() { eng::input().setCursorVisible(!HideCursor); }
