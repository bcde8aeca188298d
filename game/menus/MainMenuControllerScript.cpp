#include "menus/MainMenuControllerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/GunSelection.h"
#include "menus/LevelButtonScript.h"
#include "progress/SavedProgress.h"

ENG_COMPONENT(MainMenuControllerScript);
ENG_OPERATION(MainMenuControllerScript, OnClickSelectEnviroment);
ENG_OPERATION(MainMenuControllerScript, setDefaultLevel);
ENG_OPERATION(MainMenuControllerScript, OnClickSelectLevel);
ENG_OPERATION(MainMenuControllerScript, OnClickPlayGame);
ENG_OPERATION(MainMenuControllerScript, OnClickPlayGameplay);
ENG_OPERATION(MainMenuControllerScript, BackonGunSelection);

namespace {
constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kShopScene = "GunSelection";
constexpr int kDirectPlayOffset = 1;

LevelButtonScript* buttonAt(eng::Transform* parent, int k) {
  eng::Transform* child = parent ? parent->child(k) : nullptr;
  return child ? child->object().getComponent<LevelButtonScript>() : nullptr;
}

void setInteractable(LevelButtonScript& b, bool on) {
  if (auto* button = b.object().getComponent<eng::Button>()) button->interactable = on;
}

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
}

void MainMenuControllerScript::onFirstFrame() {
  eng::time().setScale(1);
  if (eng::SceneManager::get().activeSceneName() == kMenuScene) OnClickSelectEnviroment(0);
  if (GunSelection::mainmenuscenebool) {
    if (startpanelVF) startpanelVF->setActive(false);
    GunSelection::mainmenuscenebool = false;
  }
}

void MainMenuControllerScript::OnClickSelectEnviroment(int i) {
  for (auto& arrow : EnviromentArrows)
    if (arrow) arrow->setActive(false);
  if (i >= 0 && i < static_cast<int>(EnviromentArrows.size()) && EnviromentArrows[static_cast<std::size_t>(i)])
    EnviromentArrows[static_cast<std::size_t>(i)]->setActive(true);
  eng::log::info("OnClickSelectEnviroment : " + std::to_string(i));
  GameEnviroment = i;
  const int count = LevelsParent ? LevelsParent->childCount() : 0;
  for (int k = 0; k < count; ++k) {
    LevelButtonScript* b = buttonAt(LevelsParent.get(), k);
    if (!b) continue;
    setLockShown(*b, true);
    setInteractable(*b, false);
    if (b->LevelNumberText) b->LevelNumberText->text = std::to_string(i + 1) + " - " + std::to_string(k + 1);
    setSelectedShown(*b, false);
  }
  setDefaultLevel();
}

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
