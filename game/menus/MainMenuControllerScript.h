#pragma once
// The main menu's process-wide selection. The menu behaviour itself comes with the menus; the
// static fields are what the level reads after the next scene loads.

class MainMenuControllerScript {
 public:
  /// Environment number, from 0.
  static inline int GameEnviroment = 0;
  /// Level index, from 0 (the player sees index + 1).
  static inline int SelectedLevel = 0;
};
