#pragma once
// The level controller: sets the level up from the menu's selection, counts enemies and kills,
// runs the win and loss sequences, the level's buttons, bonus spawning and headshot feedback.
#include <string>
#include <vector>

#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Listed.h"
#include "progress/SavedProgress.h"

namespace eng {
class AudioSource;
}
class UIController;
class VantorFPSController;

class GameControllerScript : public eng::Behaviour, public eng::Listed<GameControllerScript> {
 public:
  /// The controller of the running level (reads empty once its scene is gone).
  static inline eng::Ref<GameControllerScript> instance;
  /// Raised when the level returns to the main menu (which then opens on its level selection).
  static inline bool mainmenuscenebool = false;

  bool Area51 = false;
  bool Streets = false;
  bool Testing = false;
  int TestEnviroment = 0;
  int TestLevel = 0;
  std::vector<eng::Ref<eng::SceneObject>> AvailableGuns;
  eng::Ref<UIController> UIC;
  eng::Ref<VantorFPSController> M_Player;
  eng::Ref<eng::Transform> Player;
  eng::Ref<eng::Transform> MiniMapCamera;
  std::vector<eng::Ref<eng::SceneObject>> GameEnviroments;
  std::vector<eng::Ref<eng::SceneObject>> ZombiesAvailable;
  std::vector<eng::Ref<eng::SceneObject>> EnemiesSelected;
  int TotalEnemies = 0;
  int EnemiesKilled = 0;
  eng::EventList OnCutSceneStartEvents;
  eng::EventList OnCutSceneEndEvents;
  eng::EventList OnHeadShotEvents;
  eng::EventList OnGamePauseEvents;
  eng::EventList OnGameResumeEvents;
  eng::EventList OnLevelFailEvents;
  eng::EventList OnLevelFailDelayedEvents;
  eng::EventList OnLevelCompleteEvents;
  eng::EventList OnLevelCompleteDelayedEvents;
  eng::Ref<eng::SceneObject> HeadshotText;
  eng::Ref<eng::SceneObject> Envoirnment;
  eng::Ref<eng::Transform> BounsPlayerSpawn;
  std::vector<eng::Ref<eng::SceneObject>> BounsZombies;
  std::vector<eng::Ref<eng::SceneObject>> Spawnzombiespoint;
  eng::Ref<eng::AudioSource> soundslider;
  eng::Ref<eng::AudioSource> musicslider;
  eng::Ref<eng::AudioSource> allsoundscontrol;

  /// Level indices played as timed bonus levels (with the bonus flag).
  static bool IsBonusLevel(int levelIndex);
  /// The level controller of `scene`: its running instance when that one is active there, else
  /// the first one found in the scene (one that has not woken yet, as while a level file loads).
  /// Waking a horde so costs nothing per enemy, with or without a controller: the search reads
  /// the list of controllers and walks the scene only when it holds several.
  static GameControllerScript* ForScene(const eng::Scene& scene);
  /// The game left the screen (focus lost, minimised, sent to the background): a level being
  /// played pauses on its pause panel, the save-slot family's levels on their pause menu. Nothing
  /// happens in menus or once the level has ended or is already paused.
  static void PauseForBackground(eng::Scene& scene);
  /// Highest level index; the next one returns to the main menu.
  static constexpr int kLastLevelIndex = progress::kLevelsPerEnvironment - 1;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;

  void SetZombieZount();
  void OnZombieDeath();
  void LevelComplete();
  void LevelCompleteDelayedEvents();
  void OnPlayerDeath();
  void OnLevelFail();
  void OnLevelFailDelayed();
  void OnCutSceneStart();
  void OnCutScenesFinish();
  void spawnZombiesCont();
  void SpawnZombies();
  void OnHeadShot();
  void instantiatetext();
  void OnClickPause();
  void OnClickResume();
  void OnClickRestart();
  void OnClickNext();
  void OnClickMenu();
  void showSoundAndMusicSliderValues();

  /// How the level ends: the first sequence to start owns the ending. The level is won once
  /// (by the last kill or by the bonus clock), and only that win pays.
  enum class Ending { None, WinPending, Won, LossPending, Lost };
  Ending ending() const { return ending_; }
  bool lossStarted() const { return ending_ == Ending::LossPending || ending_ == Ending::Lost; }
  /// The bonus clock ran out: the level is won by it unless it has already been won or lost.
  /// True when this is the level's ending, so the clock pays the reward.
  bool EndByBonusClock();

  /// Keeps the level from being won until the matching ReleaseWin (a wave spawner between its
  /// waves, whose next zombies have not counted themselves yet). Holds nest.
  void HoldWin() { ++winHolds_; }
  /// Ends one hold; with none left and every counted enemy dead, the win is scheduled.
  void ReleaseWin();
  bool winHeld() const { return winHolds_ > 0; }

  /// Environment number and level index in play (after the test override).
  int environment() const { return env_; }
  int levelIndex() const { return level_; }

 private:
  void setUpWeapons();
  void setUpLayout();
  void switchOnLayout(int environmentIndex, int layoutIndex);
  void switchOnLayoutOnly(eng::SceneObject& environmentRoot, int layoutIndex);
  void pickRandomEnemies(int n);
  void loadLevelScene();
  void returnToMainMenu();
  static void setObjectActive(const eng::Ref<eng::SceneObject>& o, bool on);

  void startLossSequence();

  int env_ = 0;
  int level_ = 0;
  Ending ending_ = Ending::None;
  bool playerDied_ = false;
  int winHolds_ = 0;
};
