#pragma once
// The main menu: picks the environment and one of its unlocked levels from the grid of level
// buttons, and starts play. The selection lives in process-wide statics that the weapon shop and
// the level read after the next scene loads. It also hosts the weapon viewer, the sound and
// music sliders, and the rate and more-games buttons.
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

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
  /// Weapon viewer: the guns shown one at a time (each with a WeaponHelperScript), the labels for
  /// the shown gun's name and description, and the shown position.
  std::vector<eng::Ref<eng::SceneObject>> AvailableGuns;
  eng::Ref<eng::Text> ItemName;
  eng::Ref<eng::Text> ItemDescriotion;
  int CurrentGun = 0;
  /// The volume sliders ("soundset", "musicset").
  eng::Ref<eng::Slider> soundslider;
  eng::Ref<eng::Slider> musicslider;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  /// The sliders follow a volume saved elsewhere (the full settings screen).
  void onFrame() override;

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

  /// Shows only the gun at CurrentGun and its name and description.
  void InitGun();
  /// Next and previous gun, wrapping around at either end.
  void OnClickNextGun();
  void OnClickPreviousGun();
  void SetNameAndDescription();

  /// Saves the slider's value as the sound (music) volume and applies it at once.
  void soundSaved();
  void musicSaved();
  /// Moves the sliders to the saved volumes.
  void showSoundAndMusicSliderValues();

  /// The store page of this game, and of its maker.
  void rateGame();
  void moregame();
  /// Advert buttons: an interstitial, then the banner swapped for the rectangle; or the native
  /// advert swapped for the win/lose rectangle.
  void ShowInterstitialAndRectangle();
  void ShowInterstitialAndWinLoseRectangle();

  /// Store page ids the rate and more-games buttons open.
  static constexpr const char* kGameStorePage = "zedline.game";
  static constexpr const char* kMakerStorePage = "zedline.studio";

 private:
  int volumesShown_ = -1;
  void showGun(int position, bool shown);
};
