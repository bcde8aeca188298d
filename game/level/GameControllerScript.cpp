/*
 * Runs one level from wake to win or loss. Waking reads the environment and level chosen in the
 * menu's static fields, sets up weapons, switches on a layout and perhaps a random set of enemies,
 * then shows the counters. Enemies raise TotalEnemies as they join, and each death reported here
 * may start the delayed win. ending_ is the shared state that keeps win, loss and bonus clock
 * apart: a delayed step acts only if ending_ still holds the value it was scheduled under. The
 * buttons pause time or load the next scene, and the static fields carry the choice across.
 */
#include "level/GameControllerScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Scene.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Text.h"
#include "level/GameEnviromentsScript.h"
#include "level/LevelServices.h"
#include "level/RandomTools.h"
#include "level/SaveUIController.h"
#include "level/Timer.h"
#include "level/UIController.h"
#include "menus/GunSelection.h"
#include "menus/LevelButtonScript.h"
#include "menus/MainMenuControllerScript.h"
#include "menus/VolumeSettings.h"
#include "player/VantorFPSController.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"

ENG_COMPONENT(GameControllerScript);
ENG_OPERATION(GameControllerScript, SetZombieZount);
ENG_OPERATION(GameControllerScript, OnZombieDeath);
ENG_OPERATION(GameControllerScript, LevelComplete);
ENG_OPERATION(GameControllerScript, LevelCompleteDelayedEvents);
ENG_OPERATION(GameControllerScript, OnPlayerDeath);
ENG_OPERATION(GameControllerScript, OnLevelFail);
ENG_OPERATION(GameControllerScript, OnLevelFailDelayed);
ENG_OPERATION(GameControllerScript, OnCutSceneStart);
ENG_OPERATION(GameControllerScript, OnCutScenesFinish);
ENG_OPERATION(GameControllerScript, spawnZombiesCont);
ENG_OPERATION(GameControllerScript, SpawnZombies);
ENG_OPERATION(GameControllerScript, OnHeadShot);
ENG_OPERATION(GameControllerScript, instantiatetext);
ENG_OPERATION(GameControllerScript, OnClickPause);
ENG_OPERATION(GameControllerScript, OnClickResume);
ENG_OPERATION(GameControllerScript, OnClickRestart);
ENG_OPERATION(GameControllerScript, OnClickNext);
ENG_OPERATION(GameControllerScript, OnClickMenu);
ENG_OPERATION(GameControllerScript, showSoundAndMusicSliderValues);

namespace {
constexpr double kZombieCountDelay = 2.0;
constexpr double kWinDelay = 4.0;
constexpr double kPanelDelay = 1.0;
constexpr double kLossDelay = 1.5;
constexpr double kBonusSpawnFirst = 1.0;
constexpr double kBonusSpawnPeriod = 1.5;
constexpr int kRandomLayout = 5;
constexpr int kBonusLayout = 6;
constexpr int kFirstRandomLevel = 5;
constexpr int kEnemyCap = 15;
constexpr int kGrenadeWeaponId = 5;
}  // namespace

void GameControllerScript::fields(eng::FieldVisitor& v) {
  v("Area51", Area51);
  v("Streets", Streets);
  v("Testing", Testing);
  v("TestEnviroment", TestEnviroment);
  v("TestLevel", TestLevel);
  v("AvailableGuns", AvailableGuns);
  v("UIC", UIC);
  v("M_Player", M_Player);
  v("Player", Player);
  v("MiniMapCamera", MiniMapCamera);
  v("GameEnviroments", GameEnviroments);
  v("ZombiesAvailable", ZombiesAvailable);
  v("OnCutSceneStartEvents", OnCutSceneStartEvents);
  v("OnCutSceneEndEvents", OnCutSceneEndEvents);
  v("OnHeadShotEvents", OnHeadShotEvents);
  v("OnGamePauseEvents", OnGamePauseEvents);
  v("OnGameResumeEvents", OnGameResumeEvents);
  v("OnLevelFailEvents", OnLevelFailEvents);
  v("OnLevelFailDelayedEvents", OnLevelFailDelayedEvents);
  v("OnLevelCompleteEvents", OnLevelCompleteEvents);
  v("OnLevelCompleteDelayedEvents", OnLevelCompleteDelayedEvents);
  v("HeadshotText", HeadshotText);
  v("Envoirnment", Envoirnment);
  v("BounsPlayerSpawn", BounsPlayerSpawn);
  v("BounsZombies", BounsZombies);
  v("Spawnzombiespoint", Spawnzombiespoint);
  v("soundslider", soundslider);
  v("musicslider", musicslider);
  v("allsoundscontrol", allsoundscontrol);
}

// These are zero-based indices, shown to the player as levels 11, 21 and 31.
bool GameControllerScript::IsBonusLevel(int levelIndex) {
  return levelIndex == 10 || levelIndex == 20 || levelIndex == 30;
}

void GameControllerScript::setObjectActive(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

// The order matters: instance is set first so that lookups during the rest of the wake can find
// this controller, and env_ and level_ must be final before setUpLayout and the label read them.
void GameControllerScript::onWake() {
  instance.reset(this);
  level::beginLevel();
  mainmenuscenebool = false;
  if (Envoirnment) scene().clone(*Envoirnment);

  setUpWeapons();

  // This does not leave the function: the remaining setup still runs after the menu scene is
  // requested. The flag was cleared above, so the true set by returnToMainMenu stands.
  if (MainMenuControllerScript::SelectedLevel > kLastLevelIndex) returnToMainMenu();
  // Pausing and both level endings leave the time scale at 0, and a scene loaded from there would
  // otherwise start frozen.
  eng::time().setScale(1);

  env_ = MainMenuControllerScript::GameEnviroment;
  level_ = MainMenuControllerScript::SelectedLevel;
  if (Testing) {
    env_ = TestEnviroment;
    level_ = TestLevel;
    // The test choice is written back to the static fields because OnClickNext counts on from
    // SelectedLevel, not from level_.
    MainMenuControllerScript::GameEnviroment = env_;
    MainMenuControllerScript::SelectedLevel = level_;
  }
  setUpLayout();

  const std::string label = "Level: " + std::to_string(level_ + 1);
  if (UIC) {
    if (UIC->LevelNumber) UIC->LevelNumber->text = label;
    if (UIC->LevelNumber1) UIC->LevelNumber1->text = label;
  }
  // Enemies add themselves to TotalEnemies as they join, so the first count is shown after two
  // seconds rather than at once.
  invoke("SetZombieZount", kZombieCountDelay, [this] { SetZombieZount(); });
  showSoundAndMusicSliderValues();
}

void GameControllerScript::setUpWeapons() {
  // Position p holds the weapon with id p + 1: entry 0 reads the key "Weapon1", entry 4 reads
  // "Weapon5". Only the values 0 and 1 change anything; any other stored number leaves the
  // availability as the scene set it.
  for (std::size_t p = 0; p < AvailableGuns.size(); ++p) {
    const int id = static_cast<int>(p) + 1;
    const int owned = level::readInt("Weapon" + std::to_string(id));
    if (auto* gun = AvailableGuns[p].get()) {
      if (auto* shooter = gun->getComponent<WeaponShooter>()) {
        if (owned == 1 || owned == 0) shooter->isAvailable = owned == 1;
      } else if (auto* melee = gun->getComponent<WeaponMelee>()) {
        if (owned == 1 || owned == 0) melee->isAvailable = owned == 1;
      }
    }
    // This stands outside the gun test, so the button follows the stored value even when the fifth
    // entry is null. With fewer than five entries the button is left alone.
    if (id == kGrenadeWeaponId && UIC && UIC->ThrowGrenadeBtn && (owned == 1 || owned == 0))
      UIC->ThrowGrenadeBtn->setActive(owned == 1);
  }
}

void GameControllerScript::switchOnLayout(int environmentIndex, int layoutIndex) {
  // The index comes from the menu or a test field, so it is checked before use; a bad one is
  // logged and the level goes on without a layout.
  if (environmentIndex < 0 || environmentIndex >= static_cast<int>(GameEnviroments.size()) ||
      !GameEnviroments[static_cast<std::size_t>(environmentIndex)]) {
    eng::log::errorf("GameControllerScript: no environment {} in GameEnviroments ({} entries)", environmentIndex,
                     GameEnviroments.size());
    return;
  }
  eng::SceneObject& root = *GameEnviroments[static_cast<std::size_t>(environmentIndex)];
  root.setActive(true);
  switchOnLayoutOnly(root, layoutIndex);
}

// Leaves the root's own active state alone, which is how the bonus branch uses it; switchOnLayout
// activates the root first.
void GameControllerScript::switchOnLayoutOnly(eng::SceneObject& root, int layoutIndex) {
  auto* envScript = root.getComponent<GameEnviromentsScript>();
  eng::Transform* parent = envScript ? envScript->LevelsParent.get() : nullptr;
  eng::Transform* layout = parent ? parent->child(layoutIndex) : nullptr;
  // Three cases end here: no environment script, no LevelsParent, or no child at that index. The
  // first two report 0 layouts.
  if (!layout) {
    eng::log::errorf("GameControllerScript: environment \"{}\" has no level layout {} ({} layouts)", root.name,
                     layoutIndex, parent ? parent->childCount() : 0);
    return;
  }
  layout->object().setActive(true);
}

void GameControllerScript::pickRandomEnemies(int n) {
  // Draws between n and one and a half times n, the upper bound excluded. For n = 5, 7.5 is cut to
  // 7 and c is 5 or 6; for n = 15 the draw is 15 to 21. For n = 1 the bound is also 1, the range
  // would be empty, and c stays 1.
  const int hi = static_cast<int>(1.5 * n);
  int c = n;
  if (hi > n) {
    if (!RandomTools::Rand) RandomTools::Rand = std::make_unique<eng::Random>();
    c = RandomTools::Rand->range(n, hi);
  }
  if (ZombiesAvailable.empty()) {
    eng::log::error("GameControllerScript: ZombiesAvailable is empty, no random enemies to switch on");
    return;
  }
  // At most one fewer than the list holds is switched on: with 6 entries and c = 6, the warning
  // reports 5. To get every count that can be drawn, the list must be longer than the largest
  // draw.
  if (c >= static_cast<int>(ZombiesAvailable.size()))
    eng::log::warnf("GameControllerScript: ZombiesAvailable holds {} enemies, not more than the {} drawn; {} are switched on",
                    ZombiesAvailable.size(), c, ZombiesAvailable.size() - 1);
  EnemiesSelected = RandomTools::PickRandom(ZombiesAvailable, c);
  for (auto& e : EnemiesSelected) setObjectActive(e, true);
}

// The first matching branch wins. Area51 levels from index 5 up, bonus levels aside, use the
// random layout; an active bonus level uses the bonus layout; Streets without Area51 uses its
// single layout. Everything else, such as Area51 levels 0 to 4, uses the level index as the layout
// index.
void GameControllerScript::setUpLayout() {
  const int L = level_;
  const int E = env_;
  const bool bonus = IsBonusLevel(L);
  if (Area51 && L >= kFirstRandomLevel && !bonus) {
    // Level 7 asks for 7 enemies, level 14 for 14, and level 15 or higher for 15, before
    // pickRandomEnemies adds its spread.
    const int n = L > 14 ? kEnemyCap : L;
    switchOnLayout(E, kRandomLayout);
    pickRandomEnemies(n);
  } else if (bonus && LevelButtonScript::bonusLvlInt == 1 && Area51) {
    // Only the component is enabled here; timerIsRunning is set later by spawnZombiesCont,
    // together with the start of the spawning.
    if (auto* timer = object().getComponent<Timer>()) timer->setEnabled(true);
    if (M_Player && BounsPlayerSpawn) {
      M_Player->transform().setPositionAndRotation(BounsPlayerSpawn->position(), BounsPlayerSpawn->rotation());
    }
    if (E >= 0 && E < static_cast<int>(GameEnviroments.size()) && GameEnviroments[static_cast<std::size_t>(E)])
      switchOnLayoutOnly(*GameEnviroments[static_cast<std::size_t>(E)], kBonusLayout);
    else
      eng::log::errorf("GameControllerScript: no environment {} in GameEnviroments", E);
  } else if (Streets && !Area51) {
    // Low levels get two extra: level 0 asks for 2 and level 3 for 5, while level 4 asks for 4.
    // From 15 on the number stays 15.
    int n = L;
    if (n >= kEnemyCap) n = kEnemyCap;
    if (n <= 3) n += 2;
    switchOnLayout(0, 0);
    pickRandomEnemies(n);
  } else {
    switchOnLayout(E, L);
  }
}

void GameControllerScript::SetZombieZount() {
  std::string text = "Zombies: " + std::to_string(EnemiesKilled);
  // In a bonus round zombies keep spawning, so a total would not be a goal and only the kills are
  // shown.
  if (LevelButtonScript::bonusLvlInt != 1) text += " / " + std::to_string(TotalEnemies);
  if (UIC) {
    if (UIC->ZombieCount) UIC->ZombieCount->text = text;
    if (UIC->ZombieCount1) UIC->ZombieCount1->text = text;
  }
}

GameControllerScript* GameControllerScript::ForScene(const eng::Scene& scene) {
  // The shared instance is accepted only if it belongs to this scene, is active and is not about
  // to be destroyed. Otherwise all controllers are scanned with the same tests, and nullptr means
  // that none passed.
  GameControllerScript* gc = instance.get();
  if (gc && &gc->scene() == &scene && gc->object().activeInHierarchy() && !gc->destroyRequested() &&
      !gc->object().destroyRequested())
    return gc;
  GameControllerScript* only = nullptr;
  int found = 0;
  for (GameControllerScript* c : all()) {
    const eng::SceneObject& o = c->object();
    if (&o.scene() != &scene || !o.activeInHierarchy() || o.destroyRequested() || c->destroyRequested()) continue;
    only = c;
    ++found;
  }
  // Several: the first in hierarchy order, as the scene's search gives it.
  return found > 1 ? scene.findObjectOfType<GameControllerScript>() : only;
}

void GameControllerScript::OnZombieDeath() {
  ++EnemiesKilled;
  SetZombieZount();
  // Kills may pass the total, hence >=. The ending_ test stops further deaths during the delay
  // from scheduling a second win, and keeps a kill after defeat from starting one.
  if (EnemiesKilled >= TotalEnemies && ending_ == Ending::None) {
    ending_ = Ending::WinPending;
    invoke("LevelComplete", kWinDelay, [this] { LevelComplete(); });
  }
}

// Repeats the win test of OnZombieDeath when a hold is dropped, because the last kill may have
// come while the win was held and no later death would trigger it. A total of 0 does not count as
// a win here, since 0 kills would otherwise satisfy it.
void GameControllerScript::ReleaseWin() {
  if (winHolds_ > 0) --winHolds_;
  if (winHeld() || ending_ != Ending::None || TotalEnemies == 0 || EnemiesKilled < TotalEnemies) return;
  ending_ = Ending::WinPending;
  invoke("LevelComplete", kWinDelay, [this] { LevelComplete(); });
}

bool GameControllerScript::EndByBonusClock() {
  // A pending loss or a finished level keeps its result, and the caller learns from false that the
  // clock came too late.
  if (ending_ != Ending::None && ending_ != Ending::WinPending) return false;
  ending_ = Ending::Won;  // a win still waiting for its delay will find the level over
  return true;
}

void GameControllerScript::LevelComplete() {
  // Guards the delayed call: EndByBonusClock may have changed the state during the four seconds.
  if (ending_ != Ending::WinPending) return;
  if (EnemiesKilled < TotalEnemies || winHeld()) {
    // More enemies woke during the delay, or more are still to come (a new wave): play on until
    // they are dead too. A player who died while the win waited has now lost.
    ending_ = Ending::None;
    if (playerDied_) startLossSequence();
    return;
  }
  // The state is final before the reward and events run, so a second call returns above and the
  // reward is not paid twice.
  ending_ = Ending::Won;
  LevelButtonScript::bonusLvlInt = 0;
  level::payLevelReward(env_);
  OnLevelCompleteEvents.invoke();
  invoke("LevelCompleteDelayedEvents", kPanelDelay, [this] { LevelCompleteDelayedEvents(); });
}

void GameControllerScript::LevelCompleteDelayedEvents() {
  OnLevelCompleteDelayedEvents.invoke();
  // Time stops only after the delayed events have run, one second after the win.
  eng::time().setScale(0);
  level::showLevelEndAdverts();
  if (env_ == 0) level::recordFirstEnvironmentResult("_win");
}

void GameControllerScript::OnPlayerDeath() {
  // Recorded before the state test because a death during a pending win must not be lost:
  // LevelComplete reads it if that win is withdrawn.
  playerDied_ = true;
  if (ending_ != Ending::None) return;
  startLossSequence();
}

void GameControllerScript::startLossSequence() {
  ending_ = Ending::LossPending;
  invoke("OnLevelFail", kLossDelay, [this] { OnLevelFail(); });
}

void GameControllerScript::OnLevelFail() {
  // Only a pending loss goes on, so repeated calls run the fail events once.
  if (ending_ != Ending::LossPending) return;
  ending_ = Ending::Lost;
  OnLevelFailEvents.invoke();
  invoke("OnLevelFailDelayed", kPanelDelay, [this] { OnLevelFailDelayed(); });
  eng::log::warn("level failed checkffff");
}

void GameControllerScript::OnLevelFailDelayed() {
  OnLevelFailDelayedEvents.invoke();
  eng::time().setScale(0);
  level::showLevelEndAdverts();
  if (env_ == 0) level::recordFirstEnvironmentResult("_lose");
}

void GameControllerScript::OnCutSceneStart() { OnCutSceneStartEvents.invoke(); }
void GameControllerScript::OnCutScenesFinish() { OnCutSceneEndEvents.invoke(); }

void GameControllerScript::spawnZombiesCont() {
  // The first zombie comes after 1 second, then one every 1.5 seconds.
  invokeRepeating("SpawnZombies", kBonusSpawnFirst, kBonusSpawnPeriod, [this] { SpawnZombies(); });
  if (auto* timer = object().getComponent<Timer>()) timer->timerIsRunning = true;
}

void GameControllerScript::SpawnZombies() {
  if (BounsZombies.empty() || Spawnzombiespoint.empty()) {
    // Logged once because the repeating call would come back here every 1.5 seconds.
    eng::log::warnOnce("GameControllerScript: BounsZombies or Spawnzombiespoint is empty, no bonus zombie spawned");
    return;
  }
  if (!RandomTools::Rand) RandomTools::Rand = std::make_unique<eng::Random>();
  // The upper bound is excluded, so the list size gives valid indices from 0 to size - 1. The
  // emptiness test above keeps the range from being empty.
  auto& tmpl = BounsZombies[static_cast<std::size_t>(RandomTools::Rand->range(0, static_cast<int>(BounsZombies.size())))];
  auto& point = Spawnzombiespoint[static_cast<std::size_t>(RandomTools::Rand->range(0, static_cast<int>(Spawnzombiespoint.size())))];
  if (!tmpl || !point) return;
  eng::CloneOptions opts;
  opts.position = point->transform().position();
  opts.rotation = point->transform().rotation();
  eng::SceneObject& z = scene().clone(*tmpl, opts);
  // The agent is switched on after the clone has been placed at the spawn point, so it starts
  // navigating from there.
  if (auto* agent = z.getComponent<eng::NavMeshAgent>()) agent->setEnabled(true);
}

void GameControllerScript::OnHeadShot() {
  instantiatetext();
  OnHeadShotEvents.invoke();
}

void GameControllerScript::instantiatetext() {
  if (HeadshotText) scene().clone(*HeadshotText);
}

void GameControllerScript::PauseForBackground(eng::Scene& scene) {
  // A closed save menu in this scene takes the pause for itself; otherwise the level controller is
  // asked.
  if (SaveUIController* menu = SaveUIController::Instance.get(); menu && &menu->scene() == &scene && !menu->isOpen) {
    menu->OpenPauseMenuUI();
    return;
  }
  GameControllerScript* level = ForScene(scene);
  // Pausing needs a level still in play and running time, so an already paused level does not run
  // its pause events again and the end panels are not covered.
  if (level && level->ending() == Ending::None && eng::time().scale() > 0) level->OnClickPause();
}

void GameControllerScript::OnClickPause() {
  OnGamePauseEvents.invoke();
  eng::time().setScale(0);
  eng::ads::hide(eng::ads::Placement::Native);
  eng::ads::show(eng::ads::Placement::PauseRectangle);
}

void GameControllerScript::OnClickResume() {
  eng::ads::show(eng::ads::Placement::Native);
  eng::ads::hide(eng::ads::Placement::PauseRectangle);
  OnGameResumeEvents.invoke();
  eng::time().setScale(1);
}

// Area51 is tested first and wins if both flags are set; with neither set no scene is loaded.
void GameControllerScript::loadLevelScene() {
  if (Area51)
    eng::SceneManager::get().loadScene("MilitaryMobile 1");
  else if (Streets)
    eng::SceneManager::get().loadScene("Night_scene");
}

void GameControllerScript::OnClickRestart() {
  loadLevelScene();
  eng::ads::hide(eng::ads::Placement::WinLoseRectangle);
  eng::ads::hide(eng::ads::Placement::PauseRectangle);
  if (eng::SceneManager::get().activeSceneName() == "Night_scene") eng::ads::show(eng::ads::Placement::Native);
}

void GameControllerScript::OnClickNext() {
  // From level 9 in environment 0 this gives 10 and sets the bonus flag, which the next
  // controller's setUpLayout reads. Going past the last level is caught in onWake, which returns
  // to the menu.
  MainMenuControllerScript::SelectedLevel += 1;
  if (env_ == 0 && IsBonusLevel(MainMenuControllerScript::SelectedLevel)) LevelButtonScript::bonusLvlInt = 1;
  loadLevelScene();
  eng::ads::show(eng::ads::Placement::Native);
  eng::ads::hide(eng::ads::Placement::WinLoseRectangle);
}

void GameControllerScript::OnClickMenu() {
  eng::ads::show(eng::ads::Placement::Interstitial);
  eng::ads::hide(eng::ads::Placement::Native);
  eng::ads::hide(eng::ads::Placement::WinLoseRectangle);
  eng::ads::hide(eng::ads::Placement::PauseRectangle);
  eng::ads::show(eng::ads::Placement::Banner);
  returnToMainMenu();
}

void GameControllerScript::returnToMainMenu() {
  eng::SceneManager::get().loadScene("MainMenu");
  mainmenuscenebool = true;
  // Back from a level the player lands on the level selection, as after the weapon shop's back
  // button, rather than on the title panel.
  GunSelection::mainmenuscenebool = true;
}

void GameControllerScript::showSoundAndMusicSliderValues() {
  // The sound slider goes in the first group; the music slider and allsoundscontrol share the
  // second.
  VolumeSettings::apply({soundslider.get()}, {musicslider.get(), allsoundscontrol.get()});
}

void GameControllerScript::onFirstFrame() {
  // env_ was settled in onWake, so test overrides are reported too.
  if (env_ == 0) eng::analytics::event("env_arina_selected");
  eng::analytics::event("gun_" + std::to_string(level::readInt("Weapon")) + "_selected");
}
