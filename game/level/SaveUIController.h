#pragma once
// The in-level menus of the save-slot family: the pause menu (the pause input opens it), the save
// screen (a save point opens it), the load screen, and the way back to the main menu. While one is
// open the world crawls at time scale 0.00001, the play HUD is hidden and the player's capsule is
// off.
#include <string>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class SceneObject;
}
class VantorFPSController;

class SaveUIController : public eng::Behaviour {
 public:
  static inline eng::Ref<SaveUIController> Instance;

  std::string MainMenuSceneName = "MainMenu";
  eng::Ref<eng::SceneObject> VantorFPSUI;
  eng::Ref<eng::SceneObject> PauseMenuUI;
  eng::Ref<eng::SceneObject> LoadUI;
  eng::Ref<eng::SceneObject> SaveUI;
  /// The caption of the save point that opened the save screen.
  std::string ProgressMessage;
  bool isOpen = false;
  eng::Ref<VantorFPSController> fPSController;

  /// Time scale while a menu is open: the world crawls rather than stops.
  static constexpr float kPausedTimeScale = 0.00001f;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;

  void OpenSaveUI();
  void OpenPauseMenuUI();
  void OnClick_LoadGame();
  void OnClick_CloseLoadGame();
  void CloseGameplayUI();
  void OnClick_MainMenu();

 private:
  void pause();
  static void show(const eng::Ref<eng::SceneObject>& o, bool on);
};
