#pragma once
// Runs a sequence of zombie waves against one target. Every member of every wave is made when the
// spawner starts, inactive under the spawner; a wave comes out after its delay at the spawn points
// near the target, as many at a time as each point holds, and each death lets the next member in
// or, once the wave is empty, starts the next wave. Short texts on the "WavesHUD" panel and clips
// mark the start and end of each wave and the end of the last.
//
// While waves are still to come the spawner holds the level's win, so the level is not won in
// the pause between two waves.
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "zombies/Wave.h"
#include "zombies/WaveSoundProperties.h"
#include "zombies/WaveSpawnPoint.h"

namespace eng {
class CanvasGroup;
}
class GameControllerScript;

class WaveSpawner : public eng::Behaviour {
 public:
  /// What wave zombies chase; spawn points are chosen by their distance to it.
  eng::Ref<eng::SceneObject> Target;
  /// A spawn point farther than this from the target is not used (m).
  float maxSpawnDistance = 15;
  /// Seconds a wave text stays fully visible.
  float UIDuration = 2;
  /// Seconds before a wave's zombies come out.
  float WaveStartDelay = 5;
  std::vector<Wave> _Waves;
  std::vector<WaveSpawnPoint> _SpawnPoints;
  WaveSoundProperties _soundProperties;
  int _currentWave = 0;
  /// Members of the running wave that came out so far.
  int _currentWaveTotalZombies = 0;
  /// Zombies made by this spawner in all.
  int _totalZombiesSpawned = 0;
  /// The last spawner that woke.
  static inline eng::Ref<WaveSpawner> Instance;
  /// Seconds counted towards WaveStartDelay (shared by every running StartWave).
  float _delayTimer = 0;
  /// The group fader of the "WavesHUD" panel, found when the spawner starts.
  eng::Ref<eng::CanvasGroup> WavesHUD;
  int tabCount = 0;

  /// Seconds of a wave text's fade in and of its fade out.
  static constexpr float kTextFadeTime = 0.2f;
  /// Seconds between tries to bring out members that found no spawn point in reach of the target
  /// (a player away from every spawn point when the wave began).
  static constexpr double kSpawnRetrySeconds = 1;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFirstFrame() override;
  void onDestroyed() override;

  /// Makes one member of every wave from each of its templates (nothing when the spawner lacks
  /// its target, spawn points or waves).
  void InitializeWaves();
  /// Fills every wave up to its NoOfZombies with members of randomly chosen templates.
  void SpawnAllWaves();
  /// Moves on to the next wave when the running one is empty, ends after the last wave, else
  /// waits out the wave's delay and brings the waiting members out.
  eng::Routine StartWave(bool shouldPlayStartClip);
  /// Starts StartWave on this spawner.
  void StartWaveCoroutine(bool shouldPlayStartClip);
  /// Brings the running wave's waiting members out while spawn points have room.
  void SpawnThisWaveZombies(bool shouldPlayStartClip);
  /// The first spawn point with room within maxSpawnDistance of the target (its count is raised),
  /// or nullptr.
  eng::SceneObject* DetermineSpawnPoint();
  /// Shows `text` on the wave panel: fade in, UIDuration seconds, fade out.
  eng::Routine WaveUIText(std::string text);

  /// Every wave has been survived.
  bool finished() const { return finished_; }

 private:
  bool retryPending_ = false;
  bool retrying_ = false;
  eng::SceneObject& createMember(const MorviZombieStateManager& type, int wave);
  bool runningWaveCleared() const;
  void showText(std::string text);
  void holdLevelWin();
  void releaseLevelWin();

  bool ready_ = false;
  bool finished_ = false;
  eng::Ref<GameControllerScript> heldLevel_;
};
