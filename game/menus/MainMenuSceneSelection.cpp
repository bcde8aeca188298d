/*
 * Builds one card per configured scene, shows the cards a page at a time and starts the chosen
 * scene. All cards are made once at the start and kept in AllSceneObjects in list order; paging
 * just switches them on and off. lastItemEnabledIndex tells where the next page begins, and both
 * page buttons keep it in step with the cards on screen. Leaving goes through the shared menu
 * fader.
 */
#include "menus/MainMenuSceneSelection.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuFader.h"
#include "progress/SaveSlotKeys.h"
#include "menus/SceneObject.h"

ENG_COMPONENT(MainMenuSceneSelection);
ENG_OPERATION(MainMenuSceneSelection, OnNextButtonClick);
ENG_OPERATION(MainMenuSceneSelection, OnPreviousButtonClick);
ENG_OPERATION(MainMenuSceneSelection, OnMainMenuClick);

void MainMenuSceneObject::fields(eng::FieldVisitor& v) {
  v("SceneNameToDisplay", SceneNameToDisplay);
  v("SceneNameInBuildSettings", SceneNameInBuildSettings);
  v("SceneImage", SceneImage);
}

void MainMenuSceneSelection::fields(eng::FieldVisitor& v) {
  v("MaxAllowedSceneObjects", MaxAllowedSceneObjects);
  v("SceneObjectsContainer", SceneObjectsContainer);
  v("SceneObjectPrefab", SceneObjectPrefab);
  v("NextButton", NextButton);
  v("PreviousButton", PreviousButton);
  v("ButtonClickSFX", ButtonClickSFX);
  v("ButtonHoverSFX", ButtonHoverSFX);
  v("MainMenuSceneObject", MainMenuSceneObject);
}

// Builds the cards before showing the first page, since showNextPage works on AllSceneObjects.
// Without a prefab the list stays empty and the page buttons have nothing to show.
void MainMenuSceneSelection::onFirstFrame() {
  fadeInMenu(scene());
  eventSystem.reset(eng::EventSystem::current());
  if (SceneObjectPrefab) {
    for (std::size_t i = 0; i < MainMenuSceneObject.size(); ++i) {
      ::MainMenuSceneObject& entry = MainMenuSceneObject[i];
      eng::CloneOptions opts;
      opts.parent = SceneObjectsContainer.get();
      eng::SceneObject& card = scene().clone(*SceneObjectPrefab, opts);
      // Resets the card's local transform so that it sits in the container without an offset,
      // rotation or scale from the prefab.
      card.transform().setLocalPosition(eng::Vec3(0));
      card.transform().setLocalRotation(eng::kIdentity);
      card.transform().setLocalScale(eng::Vec3(1));
      card.setActive(true);
      if (auto* c = card.getComponent<SceneObject>()) {
        // Gives the card its way back to this component before it is initialised with its image,
        // names and index.
        c->selection.reset(this);
        c->Initialize(entry.SceneImage, entry.SceneNameToDisplay, entry.SceneNameInBuildSettings, static_cast<int>(i));
        entry.mySceneObject.reset(c);
      }
      // Cards are left hidden after their setup; showNextPage decides which ones appear.
      card.setActive(false);
      AllSceneObjects.emplace_back(&card);
    }
  }
  if (!AllSceneObjects.empty()) {
    FirstSceneObject = AllSceneObjects.front();
    if (eventSystem) {
      eventSystem->firstSelected = FirstSceneObject;
      eventSystem->select(FirstSceneObject.get());
    }
  }
  // Calls the page step directly and not the click handler, so that opening the menu plays no
  // click sound.
  showNextPage();
  if (NextButton) NextButton->onClick.addListener([this] { OnNextButtonClick(); });
  if (PreviousButton) PreviousButton->onClick.addListener([this] { OnPreviousButtonClick(); });
}

void MainMenuSceneSelection::hideAll() {
  for (auto& card : AllSceneObjects)
    if (card) card->setActive(false);
}

// Reads the card's own active flag, so the answer does not depend on whether the container is
// active. An index past the end or an empty entry counts as not showing.
bool MainMenuSceneSelection::showing(std::size_t i) const {
  return i < AllSceneObjects.size() && AllSceneObjects[i] && AllSceneObjects[i]->activeSelf();
}

void MainMenuSceneSelection::OnNextButtonClick() {
  showNextPage();
  playMenuClip(ButtonClickSFX);
}

// With 7 cards and 3 per page, the calls show 0 to 2, 3 to 5, then 6, while the index goes 0, 3, 6
// and stays at 6. It is not moved when no card follows, so a further press shows the last page
// again instead of an empty one.
void MainMenuSceneSelection::showNextPage() {
  hideAll();
  const int count = static_cast<int>(AllSceneObjects.size());
  const int end = lastItemEnabledIndex + MaxAllowedSceneObjects;
  for (int i = lastItemEnabledIndex; i < end && i < count; ++i)
    if (AllSceneObjects[i]) AllSceneObjects[i]->setActive(true);
  if (end < count) lastItemEnabledIndex = end;
}

// Finds the first visible card k and shows the page that ends just before it. From cards 3 to 5, k
// is 3 and cards 0 to 2 appear. On the first page it returns at once, without a sound.
void MainMenuSceneSelection::OnPreviousButtonClick() {
  if (showing(0)) return;
  int k = 0;
  for (std::size_t i = 0; i < AllSceneObjects.size(); ++i)
    if (showing(i)) {
      k = static_cast<int>(i);
      break;
    }
  // The page being left becomes the next page, so pressing next afterwards returns to it.
  lastItemEnabledIndex = k;
  hideAll();
  // The range may begin below 0 when fewer than a full page of cards comes before k; those indices
  // are skipped.
  for (int i = k - MaxAllowedSceneObjects; i < k; ++i)
    if (i >= 0 && i < static_cast<int>(AllSceneObjects.size()) && AllSceneObjects[i]) AllSceneObjects[i]->setActive(true);
  playMenuClip(ButtonClickSFX);
}

void MainMenuSceneSelection::OnMainMenuClick() {
  fadeToMenuScene(scene(), kMainMenuScene);
  playMenuClip(ButtonClickSFX);
}

// Removes the saved-slot key before the scene change begins, so the new scene does not find an old
// slot there.
void MainMenuSceneSelection::StartScene(const std::string& sceneName) {
  eng::prefs().deleteKey(saveslots::kLastSavedKey);
  fadeToMenuScene(scene(), sceneName);
  playMenuClip(ButtonClickSFX);
  // Must come after fadeToMenuScene, which clones an audio manager if none is live and could
  // otherwise bring the music back. The click is also requested before the manager goes.
  if (MainMenuAudioManager* music = MainMenuAudioManager::Instance.get()) music->DestroyAudioManager();
}
