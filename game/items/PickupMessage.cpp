/*
 * Clones a text template under a HUD container, resets its local transform, writes the caller's
 * text and schedules the clone's removal.
 */
#include "items/PickupMessage.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace PickupMessage {

void Show(eng::Scene& scene, eng::SceneObject* prefab, eng::SceneObject* container, const std::string& text) {
  if (!prefab) prefab = scene.templateObject(kTemplateName);
  if (!prefab) return;
  eng::CloneOptions at;
  at.parent = container ? &container->transform() : nullptr;
  eng::SceneObject& message = scene.clone(*prefab, at);
  // The resets follow the parenting because they are local: the message starts at the container's
  // origin, unscaled and unrotated.
  message.transform().setLocalPosition({0, 0, 0});
  message.transform().setLocalScale({1, 1, 1});
  message.transform().setLocalRotation(eng::kIdentity);
  message.setActive(true);
  if (auto* label = message.getComponentInChildren<eng::Text>(true)) label->text = text;
  scene.destroy(message, kSeconds);
}

}  // namespace PickupMessage
