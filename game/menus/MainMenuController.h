#pragma once
// The save-slot main menu: start (the scene selection), load, the upgrade shop, the graphics
// options and quit. A hover over a button writes its description; every transition fades the
// screen through black.
#include <string>
#include <string_view>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
class SceneObject;
class Text;
}  // namespace eng

class MainMenuController : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> ButtonInfoText;
  std::string StartBtnHoverText;
  std::string LoadBtnHoverText;
  std::string ShopBtnHoverText;
  std::string OptionsBtnHoverText;
  std::string QuitBtnHoverText;
  std::string LoadSlotBtnHoverText;
  std::string TextureQualityText;
  std::string AntiAliasingText;
  std::string ShadowsText;
  std::string VSyncText;
  std::string ResolutionText;
  eng::Ref<eng::Animator> _animator;
  std::string OptionsMenu_OpenAnimation;
  std::string OptionsMenu_CloseAnimation;
  std::string LoadMenu_OpenAnimation;
  std::string LoadMenu_CloseAnimation;
  std::string SceneSelectName;
  std::string ShopSelectName;
  std::string ButtonClickSFX = "Button Click";
  std::string ButtonHoverSFX = "Button Hover";
  bool HideCursor = false;

  /// Seconds before SetInputButton selects its button.
  static constexpr double kSelectDelay = 0.5;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;

  void SceneSelect();
  void ShopSelect();
  /// Writes the description of the button named `ButtonName` (others leave the text) and plays
  /// the hover sound.
  void OnHoverChangeText(std::string_view ButtonName);
  void ToggleOptionsMenu(bool open);
  void ToggleLoadMenu(bool open);
  /// Selects `Btn` in the event system after kSelectDelay.
  void SetInputButton(eng::SceneObject* Btn);
  void ExitApplication();
  /// The pointer is visible exactly when HideCursor is false.
  void ToggleCursor();

 private:
  void playState(const std::string& state);
  void fadeTo(const std::string& sceneName);
};
