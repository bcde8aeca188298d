/*
 * Lets many owners share one HUD prompt, each through its own InteractionPrompt with cached
 * references. Find has to run first; Show and Hide skip the pieces it did not find. The static
 * shownBy arbitrates between owners: Show takes the prompt over unconditionally, while Hide is
 * refused when someone else holds it.
 */
#include "world/InteractionPrompt.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "weapons/CrosshairProceduralVantor.h"

namespace {
constexpr std::string_view kIconName = "InteractionIcon";
constexpr std::string_view kTextName = "InteractionText";
constexpr std::string_view kHudName = "Vantor FPS UI";
constexpr std::string_view kButtonPath = "Mobile Controls Rig/Interact Button";
}  // namespace

void InteractionPrompt::Find(eng::Scene& scene, std::string_view owner) {
  eng::SceneObject* icon = scene.find(kIconName);
  eng::SceneObject* text = scene.find(kTextName);
  InteractionIcon.reset(icon ? icon->getComponent<eng::CanvasGroup>() : nullptr);
  InteractionTextComponent.reset(text ? text->getComponent<eng::Text>() : nullptr);
  _cpm.reset(scene.findObjectOfType<CrosshairProceduralVantor>());
  // The button is optional, so its absence is left out of the warning below.
  if (eng::SceneObject* hud = scene.find(kHudName))
    if (eng::Transform* button = hud->transform().find(kButtonPath)) InteractButton.reset(&button->object());
  if (!InteractionIcon || !InteractionTextComponent)
    eng::log::warnOnce(std::string(owner) + ": the HUD has no \"InteractionIcon\" group or \"InteractionText\" text");
}

void InteractionPrompt::Show(std::string_view text, eng::Component& owner) {
  shownBy.reset(&owner);
  if (eng::CanvasGroup* icon = InteractionIcon.get()) icon->alpha = 1;
  if (eng::Text* label = InteractionTextComponent.get()) label->text = std::string(text);
  if (CrosshairProceduralVantor* crosshair = _cpm.get()) crosshair->disableCrosshair = true;
  // DoorKey calls Show again for each stay event, so the button is activated only when it is off.
  if (eng::SceneObject* button = InteractButton.get(); button && !button->activeSelf()) button->setActive(true);
}

void InteractionPrompt::Hide(eng::Component& owner) {
  // An empty shownBy lets anyone hide, which clears a prompt whose owner was destroyed while
  // showing it.
  if (shownBy && shownBy.get() != &owner) return;
  shownBy.reset();
  if (eng::CanvasGroup* icon = InteractionIcon.get()) icon->alpha = 0;
  if (CrosshairProceduralVantor* crosshair = _cpm.get()) crosshair->disableCrosshair = false;
  if (eng::SceneObject* button = InteractButton.get(); button && button->activeSelf()) button->setActive(false);
}
