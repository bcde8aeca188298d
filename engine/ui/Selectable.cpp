/*
 * Turns pointer events into pressed and hovered flags and writes the matching colour into the
 * target graphic's tint. A press also updates the EventSystem's selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Selectable::isInteractable() const { return interactable && groupEffectOf(object()).interactable; }

// The order is the priority: disabled hides pressed, and pressed hides hovered.
Color Selectable::stateColor() const {
  if (!isInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

void Selectable::applyTint() {
  if (Graphic* g = targetGraphic.get()) g->tint = stateColor();
}

void Selectable::onWake() {
  if (!targetGraphic) targetGraphic.reset(object().getComponent<Graphic>());
  applyTint();
}

// The interactable flag or a canvas group can change without a pointer event, so the tint is
// refreshed each frame.
void Selectable::onAfterFrame() { applyTint(); }

void Selectable::onDisabled() {
  pressed_ = hovered_ = false;
  applyTint();
}

void Selectable::onPointerDown(const PointerEvent&) {
  pressed_ = isInteractable();
  // Pressing a widget that is not interactable clears the selection.
  if (EventSystem* es = EventSystem::current()) es->select(isInteractable() ? &object() : nullptr);
  applyTint();
}

void Selectable::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  applyTint();
}

void Selectable::onPointerEnter(const PointerEvent&) {
  // Recorded even while not interactable, so the highlight shows once interaction is allowed
  // again.
  hovered_ = true;
  applyTint();
}

void Selectable::onPointerExit(const PointerEvent&) {
  hovered_ = false;
  applyTint();
}

void Selectable::fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
}

}  // namespace eng
