#pragma once
// One card of the scene selection: the scene's picture, its name and number; a click starts it.
// Registered as "MenuSceneCard", since scene files already use "SceneObject" for the object itself.
#include <string>
#include <string_view>

#include "engine/data/AssetRef.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class MainMenuSceneSelection;

class SceneObject : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> SceneImage;
  eng::Ref<eng::Text> SceneNameText;
  eng::Ref<eng::Text> SceneCountText;
  std::string SceneToLoad;
  /// The selection that made the card (its sounds and the fade); set by the selection.
  eng::Ref<MainMenuSceneSelection> selection;

  void fields(eng::FieldVisitor& v) override;
  /// Shows the picture, the name and Count + 1, keeps the scene and connects the card's button.
  void Initialize(const eng::AssetRef<eng::Sprite>& _img, std::string_view displayName, std::string_view sceneName,
                  int Count);
  /// Starts the card's scene as a new game.
  void OnSceneObjectClick();
  void OnSceneObjectHover();
};
