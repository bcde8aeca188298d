#pragma once
// The main menu: picks the environment and one of its unlocked levels from the grid of level
// buttons, and starts play. The selection lives in process-wide statics that the weapon shop and
// the level read after the next scene loads.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class MainMenuControllerScript : public eng::Behaviour {
 public:
  /// Environment number, from 0.
  static inline int GameEnviroment = 0;
  /// Level index, from 0 (the player sees index + 1).
  static inline int SelectedLevel = 0;

  eng::Ref<eng::Transform> LevelsParent;
  eng::Color LevelLockColor{0.4f, 0.4f, 0.4f, 1};
  eng::Color LevelUnlockColor{1, 1, 1, 1};
  std::vector<eng::Ref<eng::SceneObject>> EnviromentArrows;
  eng::Ref<eng::SceneObject> startpanelVF;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;

  void OnClickSelectEnviroment(int i);
  /// Selects the first level not yet won and unlocks the buttons up to it.
  void setDefaultLevel();
  void OnClickSelectLevel(int i);
  /// Loads the weapon shop.
  void OnClickPlayGame();
  /// Loads the scene at build position environment + 1.
  void OnClickPlayGameplay();
  /// The weapon shop's back button: loads the main menu.
  void BackonGunSelection();
};
