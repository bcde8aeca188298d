#pragma once
// The short "Picked ..." line every pickup shows under "PickupMessagesContainer" for a second.
#include <string>
#include <string_view>

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace PickupMessage {

/// Name of the HUD column the messages go under.
inline constexpr std::string_view kContainerName = "PickupMessagesContainer";
/// Message template used when the pickup has none.
inline constexpr std::string_view kTemplateName = "PickupText";
/// Seconds a message stays.
inline constexpr double kSeconds = 1;

/// A copy of `prefab` (or the "PickupText" template) reading `text` under `container` at local
/// position zero, scale one and rotation zero, destroyed after a second. Nothing without a template.
void Show(eng::Scene& scene, eng::SceneObject* prefab, eng::SceneObject* container, const std::string& text);

}  // namespace PickupMessage
