/*
 * Fills a scene card and forwards its click and hover to the selection that owns it. Initialize
 * stores the scene name that a later click passes to StartScene. Without a selection both events
 * do nothing.
 */
#include "menus/SceneObject.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuSceneSelection.h"

ENG_COMPONENT_NAMED(SceneObject, "MenuSceneCard");
ENG_OPERATION(SceneObject, OnSceneObjectClick);
ENG_OPERATION(SceneObject, OnSceneObjectHover);

void SceneObject::fields(eng::FieldVisitor& v) {
  v("SceneImage", SceneImage);
  v("SceneNameText", SceneNameText);
  v("SceneCountText", SceneCountText);
  v("SceneToLoad", SceneToLoad);
}

void SceneObject::Initialize(const eng::AssetRef<eng::Sprite>& _img, std::string_view displayName,
                             std::string_view sceneName, int Count) {
  SceneToLoad = std::string(sceneName);
  if (SceneImage) SceneImage->sprite = _img;
  if (SceneNameText) SceneNameText->text = std::string(displayName);
  // Count starts at zero, so the card with Count 0 shows "1".
  if (SceneCountText) SceneCountText->text = std::to_string(Count + 1);
  // Each call adds another listener, so Initialize should run once per card; a second call would
  // make one click start the scene twice.
  if (auto* button = object().getComponent<eng::Button>()) button->onClick.addListener([this] { OnSceneObjectClick(); });
}

void SceneObject::OnSceneObjectClick() {
  if (MainMenuSceneSelection* s = selection.get()) s->StartScene(SceneToLoad);
}

void SceneObject::OnSceneObjectHover() {
  if (MainMenuSceneSelection* s = selection.get()) playMenuClip(s->ButtonHoverSFX);
}
