/*
 * Runs a list of zombie waves one after another. At the start all members of all waves are cloned
 * inactive; StartWave then waits out the delay and activates those of the current wave as spawn
 * points have room. Each activated member gets a SpawnHelper, whose detaching on death calls
 * StartWaveCoroutine again, and that call either brings out more members or moves to the next
 * wave. The level's win is held back from the first frame until the last wave is over or the
 * spawner is destroyed.
 */
#include "zombies/WaveSpawner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level/GameControllerScript.h"
#include "zombies/SpawnHelper.h"
#include "zombies/ZombieConventions.h"

ENG_COMPONENT(WaveSpawner);
ENG_OPERATION(WaveSpawner, StartWaveCoroutine);

namespace {

/// A template is passed over in a filling pass when the draw is above this.
constexpr float kFillChance = 0.5f;
constexpr const char* kPanelName = "WavesHUD";

}  // namespace

void WaveSpawner::fields(eng::FieldVisitor& v) {
  v("Target", Target);
  v("maxSpawnDistance", maxSpawnDistance);
  v("UIDuration", UIDuration);
  v("WaveStartDelay", WaveStartDelay);
  v("_Waves", _Waves);
  v("_SpawnPoints", _SpawnPoints);
  v("_soundProperties", _soundProperties);
  v("_currentWave", _currentWave);
  v("_currentWaveTotalZombies", _currentWaveTotalZombies);
  v("_totalZombiesSpawned", _totalZombiesSpawned);
  v("_delayTimer", _delayTimer);
  v("WavesHUD", WavesHUD);
  v("tabCount", tabCount);
}

void WaveSpawner::onWake() {
  Instance.reset(this);
  _soundProperties.Initialize(object());
}

void WaveSpawner::onFirstFrame() {
  eng::SceneObject* panel = scene().find(kPanelName);
  WavesHUD.reset(panel ? panel->getComponent<eng::CanvasGroup>() : nullptr);
  if (!WavesHUD)
    eng::log::warnOnce(fmt::format("WaveSpawner \"{}\": no \"{}\" panel with a CanvasGroup: the wave texts are not shown",
                                   object().name, kPanelName));
  // One member per template comes first and the random filling second, so every set template is
  // present even if the draws never favour it.
  InitializeWaves();
  SpawnAllWaves();
  // Without a target or a wave there is nothing to run (the warning is out already).
  ready_ = Target && !_Waves.empty();
  if (!ready_) return;
  bool anyRoom = false;
  for (const WaveSpawnPoint& point : _SpawnPoints) anyRoom = anyRoom || (point.SpawnPoint && point.maxAllowed > 0);
  // A spawner that can never bring anyone out must not keep the level from being won.
  if (anyRoom)
    holdLevelWin();
  else
    eng::log::warnf("WaveSpawner \"{}\": no spawn point can hold a zombie, so its waves never come out", object().name);
  StartWaveCoroutine(true);
}

// Covers a spawner that goes away before its waves are finished, which would otherwise leave the
// win held.
void WaveSpawner::onDestroyed() { releaseLevelWin(); }

void WaveSpawner::InitializeWaves() {
  if (!Target) {
    eng::log::warn("Please assign a Target");
    return;
  }
  if (_SpawnPoints.empty()) {
    eng::log::warn("Please assign Spawn Points");
    return;
  }
  if (_Waves.empty()) {
    eng::log::warn("Please Create at least one Wave to start!");
    return;
  }
  // Ignores NoOfZombies: three templates with a NoOfZombies of 2 still give three members.
  for (std::size_t w = 0; w < _Waves.size(); ++w)
    for (const auto& type : _Waves[w]._ZombieTypes)
      if (const MorviZombieStateManager* t = type.get()) createMember(*t, static_cast<int>(w));
}

void WaveSpawner::SpawnAllWaves() {
  for (std::size_t w = 0; w < _Waves.size(); ++w) {
    Wave& wave = _Waves[w];
    _currentWave = static_cast<int>(w);
    _currentWaveTotalZombies = static_cast<int>(wave._myZombies.size());
    bool anyTemplate = false;
    for (const auto& type : wave._ZombieTypes) anyTemplate = anyTemplate || type;
    if (!anyTemplate) {
      // Filling from nothing would never end.
      if (wave.NoOfZombies > 0)
        eng::log::warnf("WaveSpawner \"{}\": wave {} has no zombie templates: it stays empty", object().name, w);
      continue;
    }
    // With two templates and a NoOfZombies of 5, two members exist already and passes go on until
    // three more are made. A pass may add none, so their number is not fixed.
    while (_currentWaveTotalZombies < wave.NoOfZombies) {
      for (const auto& type : wave._ZombieTypes) {
        if (_currentWaveTotalZombies >= wave.NoOfZombies) break;
        if (eng::rng().value() > kFillChance || !type) continue;
        createMember(*type, _currentWave);
        ++_currentWaveTotalZombies;
      }
    }
  }
  // Both fields served as loop counters here. From now on they mean the running wave and how many
  // of its members have been brought out.
  _currentWave = 0;
  _currentWaveTotalZombies = 0;
}

// The wave index must be valid. The clone stays inactive under the spawner until
// SpawnThisWaveZombies moves it to a spawn point.
eng::SceneObject& WaveSpawner::createMember(const MorviZombieStateManager& type, int wave) {
  eng::CloneOptions options;
  options.parent = &transform();
  options.inactive = true;
  eng::SceneObject& member = scene().clone(type.object(), options);
  member.name += " Wave : " + std::to_string(wave);
  member.transform().setLocalPosition(eng::Vec3{0});
  member.transform().setLocalRotation(eng::Quat{1, 0, 0, 0});
  member.setActive(false);
  _Waves[static_cast<std::size_t>(wave)]._myZombies.emplace_back(&member);
  ++_totalZombiesSpawned;
  return member;
}

// Takes the first point in list order that has room and lies within maxSpawnDistance of the
// target. The place is booked here, so a caller must put a zombie there.
eng::SceneObject* WaveSpawner::DetermineSpawnPoint() {
  const eng::SceneObject* target = Target.get();
  if (!target) return nullptr;
  const eng::Vec3 at = target->transform().position();
  for (WaveSpawnPoint& point : _SpawnPoints) {
    eng::SceneObject* p = point.SpawnPoint.get();
    if (!p || point.currentlySpawned >= point.maxAllowed) continue;
    if (glm::distance(p->transform().position(), at) > maxSpawnDistance) continue;
    ++point.currentlySpawned;
    return p;
  }
  return nullptr;
}

// Indexes _Waves unchecked, so _currentWave must be in range; StartWave tests that first.
bool WaveSpawner::runningWaveCleared() const {
  const auto& members = _Waves[static_cast<std::size_t>(_currentWave)]._myZombies;
  return members.empty() || !members.front();
}

void WaveSpawner::StartWaveCoroutine(bool shouldPlayStartClip) {
  if (!ready_) return;
  startRoutine(StartWave(shouldPlayStartClip), "StartWave");
}

// Entered for the first wave, after each death and by the retry timer, so it works out from the
// member list what to do next.
eng::Routine WaveSpawner::StartWave(bool shouldPlayStartClip) {
  if (finished_) co_return;
  // With three waves, clearing the one at index 2 makes _currentWave 3, which skips further
  // spawning and ends the run below.
  if (_currentWave < static_cast<int>(_Waves.size()) && runningWaveCleared()) {
    ++_currentWave;
    _currentWaveTotalZombies = 0;
    for (WaveSpawnPoint& point : _SpawnPoints) point.currentlySpawned = 0;
    _soundProperties.PlayClip(WaveClipType::End);
    _delayTimer = 0;
    // The call usually comes from a death, which passes false, yet a new wave must be announced.
    shouldPlayStartClip = true;
    showText("Wave " + std::to_string(_currentWave) + " Survived !");
    eng::log::info("All Zombies Dead, Starting next wave : " + std::to_string(_currentWave));
  }
  if (_currentWave >= static_cast<int>(_Waves.size())) {
    finished_ = true;
    _soundProperties.PlayClip(WaveClipType::Finish);
    eng::log::info("Waves Finished!!!");
    showText("All waves Survived !");
    releaseLevelWin();
    co_return;
  }
  if (_currentWaveTotalZombies >= _Waves[static_cast<std::size_t>(_currentWave)].NoOfZombies) co_await eng::nextFrame();
  // The timer is a member and is reset only when a wave is cleared, so later calls for the same
  // wave pass without waiting again.
  while (_delayTimer <= WaveStartDelay) {
    _delayTimer += eng::time().delta();
    co_await eng::nextFrame();
  }
  SpawnThisWaveZombies(shouldPlayStartClip);
}

void WaveSpawner::SpawnThisWaveZombies(bool shouldPlayStartClip) {
  if (shouldPlayStartClip) {
    _soundProperties.PlayClip(WaveClipType::Start);
    showText("Wave " + std::to_string(_currentWave + 1));
  }
  Wave& wave = _Waves[static_cast<std::size_t>(_currentWave)];
  // An empty wave (no templates) has nobody whose death would move the spawner on.
  if (wave._myZombies.empty()) {
    // StartWave finds the empty list cleared and steps on. This ends, as _currentWave grows by one
    // each time.
    StartWaveCoroutine(false);
    return;
  }
  // A copy is walked, so a change to the wave's list while members are being activated cannot
  // invalidate the loop.
  const std::vector<eng::Ref<eng::SceneObject>> members = wave._myZombies;
  const int before = _currentWaveTotalZombies;
  for (const auto& ref : members) {
    eng::SceneObject* member = ref.get();
    // A SpawnHelper marks a member that is already out; without this test it would be placed a
    // second time.
    if (!member || member->getComponent<SpawnHelper>()) continue;
    eng::SceneObject* point = DetermineSpawnPoint();
    if (!point) {
      if (!retrying_) eng::log::info("No spawn Point Found");
      // A death brings the rest out too, but the last one out may already be dead: try again
      // (quietly) until the target is back in reach of a spawn point.
      if (!retryPending_) {
        // One pending retry is enough, however many calls find no room in the meantime.
        retryPending_ = true;
        invoke("RetrySpawn", kSpawnRetrySeconds, [this] {
          retryPending_ = false;
          retrying_ = true;
          StartWaveCoroutine(false);
          retrying_ = false;
        });
      }
      // The search does not depend on the member, so the rest would find no point either.
      break;
    }
    // Wave data and position are set while the member is still inactive, so it wakes at its spawn
    // point with its target known.
    member->addComponent<SpawnHelper>().Initialize(Target.get(), _currentWave, point, this);
    member->transform().setParent(&point->transform(), false);
    member->transform().setLocalPosition(eng::Vec3{0});
    member->transform().setLocalRotation(eng::Quat{1, 0, 0, 0});
    member->setActive(true);
    ++_currentWaveTotalZombies;
  }
  // The newcomers counted themselves: the HUD's counter shows them at once, not at the next kill.
  if (_currentWaveTotalZombies > before)
    if (GameControllerScript* level = GameControllerScript::ForScene(scene())) level->SetZombieZount();
}

void WaveSpawner::showText(std::string text) {
  eng::log::info(std::string(kPanelName) + ": " + text);
  if (!WavesHUD) return;
  // A text still fading is stopped first, or two routines would both write the panel's alpha.
  stopRoutine("WaveUIText");
  startRoutine(WaveUIText(std::move(text)), "WaveUIText");
}

eng::Routine WaveSpawner::WaveUIText(std::string text) {
  eng::CanvasGroup* group = WavesHUD.get();
  if (!group) co_return;
  if (auto* label = group->object().getComponentInChildren<eng::Text>(true)) label->text = text;
  // Each frame closes a growing share of the gap to 1: halfway through the fade, an alpha of 0.6
  // becomes 0.8. The exact end value is set after the loop.
  for (float et = 0; et < kTextFadeTime; et += eng::time().delta()) {
    // The panel can be destroyed between frames, so the reference is tested after each wait before
    // the raw pointer is used.
    if (!WavesHUD) co_return;
    group->alpha += (1 - group->alpha) * std::clamp(et / kTextFadeTime, 0.0f, 1.0f);
    co_await eng::nextFrame();
  }
  if (!WavesHUD) co_return;
  group->alpha = 1;
  co_await eng::seconds(UIDuration);
  for (float et = 0; et < kTextFadeTime; et += eng::time().delta()) {
    if (!WavesHUD) co_return;
    // Mirrors the fade in: a quarter of the way through, alpha keeps 0.75 of its value in that
    // frame.
    group->alpha *= 1 - std::clamp(et / kTextFadeTime, 0.0f, 1.0f);
    co_await eng::nextFrame();
  }
  if (WavesHUD) group->alpha = 0;
}

// Remembers which level was held, so that one hold is matched by one release on the same object.
void WaveSpawner::holdLevelWin() {
  if (heldLevel_) return;
  if (GameControllerScript* level = GameControllerScript::ForScene(scene())) {
    level->HoldWin();
    heldLevel_.reset(level);
  }
}

void WaveSpawner::releaseLevelWin() {
  GameControllerScript* level = heldLevel_.get();
  // Cleared before the release, so the call from onDestroyed after the last wave has nothing left
  // to release.
  heldLevel_.reset();
  if (level) level->ReleaseWin();
}
