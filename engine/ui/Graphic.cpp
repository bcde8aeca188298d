/*
 * Supplies what a drawing widget needs to paint: the nearest rectangle at or above it, its final
 * colour and the fields it exposes to a visitor.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return object().getComponentInParent<RectTransform>(); }

Color Graphic::drawColor(float groupAlpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

void Graphic::fields(FieldVisitor& v) {
  v("color", color);
  v("raycastTarget", raycastTarget);
}

}  // namespace eng
