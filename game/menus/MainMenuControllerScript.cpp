/*
 * Runs the level grid, the weapon viewer, the volume sliders, and the store and advert buttons of
 * the menu. Picking an environment locks and relabels the whole grid, then setDefaultLevel reads
 * the saved progress and opens the buttons the player has reached. The choice is kept in statics,
 * so it outlives this object when another scene loads. The viewer steps CurrentGun through
 * AvailableGuns and copies the shown gun's texts into the labels. The sliders are redrawn when the
 * revision counter of VolumeSettings differs from the one last shown.
 */
#include "menus/MainMenuControllerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Advertising.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/GunSelection.h"
#include "menus/LevelButtonScript.h"
#include "progress/SavedProgress.h"
#include "menus/VolumeSettings.h"
#include "menus/WeaponHelperScript.h"

ENG_COMPONENT(MainMenuControllerScript);
ENG_OPERATION(MainMenuControllerScript, OnClickSelectEnviroment);
ENG_OPERATION(MainMenuControllerScript, setDefaultLevel);
ENG_OPERATION(MainMenuControllerScript, OnClickSelectLevel);
ENG_OPERATION(MainMenuControllerScript, OnClickPlayGame);
ENG_OPERATION(MainMenuControllerScript, OnClickPlayGameplay);
ENG_OPERATION(MainMenuControllerScript, BackonGunSelection);
ENG_OPERATION(MainMenuControllerScript, InitGun);
ENG_OPERATION(MainMenuControllerScript, OnClickNextGun);
ENG_OPERATION(MainMenuControllerScript, OnClickPreviousGun);
ENG_OPERATION(MainMenuControllerScript, SetNameAndDescription);
ENG_OPERATION(MainMenuControllerScript, soundSaved);
ENG_OPERATION(MainMenuControllerScript, musicSaved);
ENG_OPERATION(MainMenuControllerScript, showSoundAndMusicSliderValues);
ENG_OPERATION(MainMenuControllerScript, rateGame);
ENG_OPERATION(MainMenuControllerScript, moregame);
ENG_OPERATION(MainMenuControllerScript, ShowInterstitialAndRectangle);
ENG_OPERATION(MainMenuControllerScript, ShowInterstitialAndWinLoseRectangle);

namespace {
constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kShopScene = "GunSelection";
// Added to the environment number to get a build position: environment 0 loads scene 1,
// environment 2 loads scene 3.
constexpr int kDirectPlayOffset = 1;

// Returns nullptr for a missing parent, a missing child or a child without the script, so callers
// need a single test and can skip gaps in the grid.
LevelButtonScript* buttonAt(eng::Transform* parent, int k) {
  eng::Transform* child = parent ? parent->child(k) : nullptr;
  return child ? child->object().getComponent<LevelButtonScript>() : nullptr;
}

void setInteractable(LevelButtonScript& b, bool on) {
  if (auto* button = b.object().getComponent<eng::Button>()) button->interactable = on;
}

// The lock overlay is the object of LowerPortionImage; it is switched as a whole, so anything
// placed under it goes with it.
void setLockShown(LevelButtonScript& b, bool shown) {
  if (b.LowerPortionImage) b.LowerPortionImage->object().setActive(shown);
}

void setSelectedShown(LevelButtonScript& b, bool shown) {
  if (b.Selected) b.Selected->setActive(shown);
}
}  // namespace

void MainMenuControllerScript::fields(eng::FieldVisitor& v) {
  v("LevelsParent", LevelsParent);
  v("LevelLockColor", LevelLockColor);
  v("LevelUnlockColor", LevelUnlockColor);
  v("EnviromentArrows", EnviromentArrows);
  v("startpanelVF", startpanelVF);
  v("AvailableGuns", AvailableGuns);
  v("ItemName", ItemName);
  v("ItemDescriotion", ItemDescriotion);
  v("CurrentGun", CurrentGun);
  v("soundslider", soundslider);
  v("musicslider", musicslider);
}

// The gun and the sliders are set up in whichever scene hosts this component, but the level grid
// is reset in the menu scene alone. Selecting environment 0 elsewhere would overwrite the
// GameEnviroment and SelectedLevel that the player has just chosen.
void MainMenuControllerScript::onFirstFrame() {
  eng::time().setScale(1);
  InitGun();
  if (eng::SceneManager::get().activeSceneName() == kMenuScene) OnClickSelectEnviroment(0);
  showSoundAndMusicSliderValues();
  // A one-shot request to skip the start panel. The flag is static, so it is cleared here; left
  // set, it would hide the panel again on the next visit.
  if (GunSelection::mainmenuscenebool) {
    if (startpanelVF) startpanelVF->setActive(false);
    GunSelection::mainmenuscenebool = false;
  }
}

// Hides all arrows and locks all buttons first, then lets setDefaultLevel open the ones that are
// reached. This way nothing from the environment shown before stays unlocked or marked.
void MainMenuControllerScript::OnClickSelectEnviroment(int i) {
  for (auto& arrow : EnviromentArrows)
    if (arrow) arrow->setActive(false);
  // An index without an arrow leaves all arrows hidden; the rest of the method still runs with
  // that index.
  if (i >= 0 && i < static_cast<int>(EnviromentArrows.size()) && EnviromentArrows[static_cast<std::size_t>(i)])
    EnviromentArrows[static_cast<std::size_t>(i)]->setActive(true);
  eng::log::info("OnClickSelectEnviroment : " + std::to_string(i));
  // Must be set before setDefaultLevel runs, because that method takes the environment from this
  // static and not from an argument.
  GameEnviroment = i;
  const int count = LevelsParent ? LevelsParent->childCount() : 0;
  for (int k = 0; k < count; ++k) {
    LevelButtonScript* b = buttonAt(LevelsParent.get(), k);
    if (!b) continue;
    setLockShown(*b, true);
    setInteractable(*b, false);
    // Both numbers are shown counting from 1: environment 1 with button 4 reads "2 - 5".
    if (b->LevelNumberText) b->LevelNumberText->text = std::to_string(i + 1) + " - " + std::to_string(k + 1);
    setSelectedShown(*b, false);
  }
  setDefaultLevel();
}

// Uses the cleared count as the index of the first level still to win. With cleared = 2, buttons
// 0, 1 and 2 are unlocked and button 2 is marked. It does not lock anything, so it relies on
// OnClickSelectEnviroment having locked the grid beforehand.
void MainMenuControllerScript::setDefaultLevel() {
  const int cleared = progress::readCleared(GameEnviroment);
  SelectedLevel = cleared;
  const int count = LevelsParent ? LevelsParent->childCount() : 0;
  for (int k = 0; k < count && k <= cleared; ++k) {
    LevelButtonScript* b = buttonAt(LevelsParent.get(), k);
    if (!b) continue;
    setLockShown(*b, false);
    setInteractable(*b, true);
    if (k == cleared) setSelectedShown(*b, true);
  }
}

// Clears the mark on all buttons before setting the new one, so the method needs no record of
// which button was marked before.
void MainMenuControllerScript::OnClickSelectLevel(int i) {
  SelectedLevel = i;
  const int count = LevelsParent ? LevelsParent->childCount() : 0;
  for (int k = 0; k < count; ++k)
    if (LevelButtonScript* b = buttonAt(LevelsParent.get(), k)) setSelectedShown(*b, false);
  if (LevelButtonScript* b = buttonAt(LevelsParent.get(), i)) setSelectedShown(*b, true);
}

void MainMenuControllerScript::OnClickPlayGame() { eng::SceneManager::get().loadScene(kShopScene); }

void MainMenuControllerScript::OnClickPlayGameplay() {
  eng::SceneManager::get().loadScene(GameEnviroment + kDirectPlayOffset);
}

void MainMenuControllerScript::BackonGunSelection() { eng::SceneManager::get().loadScene(kMenuScene); }

// Ignores a position outside the list and an empty entry, so callers can hide the old gun and show
// the new one without checking CurrentGun, which is also a data field and may hold any number.
void MainMenuControllerScript::showGun(int position, bool shown) {
  if (position >= 0 && position < static_cast<int>(AvailableGuns.size()))
    if (auto* gun = AvailableGuns[static_cast<std::size_t>(position)].get()) gun->setActive(shown);
}

// Hides the complete list because several guns may be active when the scene starts. The next and
// previous steps rely on this, as they switch off just the gun they leave.
void MainMenuControllerScript::InitGun() {
  for (auto& gun : AvailableGuns)
    if (gun) gun->setActive(false);
  showGun(CurrentGun, true);
  SetNameAndDescription();
}

void MainMenuControllerScript::OnClickNextGun() {
  const int count = static_cast<int>(AvailableGuns.size());
  if (count == 0) return;
  showGun(CurrentGun, false);
  // Moves on or wraps to the start: with 3 guns, 1 goes to 2 and 2 goes to 0. A CurrentGun beyond
  // the end also lands on 0.
  CurrentGun = CurrentGun + 1 >= count ? 0 : CurrentGun + 1;
  showGun(CurrentGun, true);
  SetNameAndDescription();
}

void MainMenuControllerScript::OnClickPreviousGun() {
  const int count = static_cast<int>(AvailableGuns.size());
  if (count == 0) return;
  showGun(CurrentGun, false);
  // Moves back or wraps to the end: with 3 guns, 0 goes to 2. A negative CurrentGun also lands on
  // the last gun.
  CurrentGun = CurrentGun <= 0 ? count - 1 : CurrentGun - 1;
  showGun(CurrentGun, true);
  SetNameAndDescription();
}

// Reads the texts from the WeaponHelperScript on the shown gun. If the position is out of range or
// the gun has no such script, the labels keep the text they had.
void MainMenuControllerScript::SetNameAndDescription() {
  if (CurrentGun < 0 || CurrentGun >= static_cast<int>(AvailableGuns.size())) return;
  auto* gun = AvailableGuns[static_cast<std::size_t>(CurrentGun)].get();
  auto* helper = gun ? gun->getComponent<WeaponHelperScript>() : nullptr;
  if (!helper) return;
  if (ItemName) ItemName->text = helper->WeaponName;
  if (ItemDescriotion) ItemDescriotion->text = helper->WeaponDescription;
}

void MainMenuControllerScript::soundSaved() {
  // The slider is set to the value that save returns, so it shows what was stored. Setting it
  // without notifying keeps this from raising another change event and saving again.
  if (soundslider) soundslider->setValueWithoutNotify(VolumeSettings::save(VolumeChannel::Sound, soundslider->value()));
}

void MainMenuControllerScript::musicSaved() {
  if (musicslider) musicslider->setValueWithoutNotify(VolumeSettings::save(VolumeChannel::Music, musicslider->value()));
}

void MainMenuControllerScript::showSoundAndMusicSliderValues() {
  VolumeSettings::apply(soundslider.get(), musicslider.get());
  // Remembers the revision just shown, so onFrame stays idle until the counter moves again.
  volumesShown_ = VolumeSettings::revision();
}

// Compares a counter each frame instead of listening for changes, which means there is no listener
// to remove when this object goes.
void MainMenuControllerScript::onFrame() {
  if (volumesShown_ != VolumeSettings::revision()) showSoundAndMusicSliderValues();
}

void MainMenuControllerScript::rateGame() { eng::device::openStorePage(kGameStorePage); }

void MainMenuControllerScript::moregame() { eng::device::openStorePage(kMakerStorePage); }

// Hides the banner before showing the rectangle, so the two are not requested on screen together.
// The interstitial is asked for first.
void MainMenuControllerScript::ShowInterstitialAndRectangle() {
  eng::ads::show(eng::ads::Placement::Interstitial);
  eng::ads::hide(eng::ads::Placement::Banner);
  eng::ads::show(eng::ads::Placement::Rectangle);
}

// The same sequence as ShowInterstitialAndRectangle, but the native advert gives way to the
// win/lose rectangle and the banner is left as it is.
void MainMenuControllerScript::ShowInterstitialAndWinLoseRectangle() {
  eng::ads::show(eng::ads::Placement::Interstitial);
  eng::ads::hide(eng::ads::Placement::Native);
  eng::ads::show(eng::ads::Placement::WinLoseRectangle);
}
