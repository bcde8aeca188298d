#pragma once
// The save-slot menu's scene selection: a paged row of scene cards made from a template, next and
// previous page buttons, and a new game in the chosen scene.
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Button;
class EventSystem;
class SceneObject;
class Transform;
}  // namespace eng

class SceneObject;

struct MainMenuSceneObject {
  std::string SceneNameToDisplay;
  std::string SceneNameInBuildSettings;
  eng::AssetRef<eng::Sprite> SceneImage;
  /// Its card, set at start.
  eng::Ref<SceneObject> mySceneObject;
  void fields(eng::FieldVisitor& v);
};

class MainMenuSceneSelection : public eng::Behaviour {
 public:
  /// Cards per page.
  int MaxAllowedSceneObjects = 3;
  eng::Ref<eng::Transform> SceneObjectsContainer;
  eng::Ref<eng::SceneObject> SceneObjectPrefab;
  eng::Ref<eng::Button> NextButton;
  eng::Ref<eng::Button> PreviousButton;
  std::string ButtonClickSFX = "Button Click";
  std::string ButtonHoverSFX = "Button Hover";
  std::vector<::MainMenuSceneObject> MainMenuSceneObject;
  eng::Ref<eng::SceneObject> FirstSceneObject;
  eng::Ref<eng::EventSystem> eventSystem;
  std::vector<eng::Ref<eng::SceneObject>> AllSceneObjects;
  int lastItemEnabledIndex = 0;

  /// The save-slot main menu's scene, where the back button leads.
  static constexpr const char* kMainMenuScene = "Main Menu";

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void OnNextButtonClick();
  void OnPreviousButtonClick();
  void OnMainMenuClick();
  /// Starts `sceneName` as a new game: the saved-slot pointer goes, the screen fades, the menu
  /// music stops.
  void StartScene(const std::string& sceneName);

 private:
  void hideAll();
  /// Shows the page from lastItemEnabledIndex and moves it on when a card follows the page.
  void showNextPage();
  bool showing(std::size_t i) const;
};
