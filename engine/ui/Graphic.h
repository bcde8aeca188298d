#pragma once
// Base of every widget that draws: images, raw images, texts. Graphics are what the pointer hits.
#include "engine/core/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiPainter.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
 public:
  /// Colour including alpha (0 hides it).
  Color color = Color::white();
  /// The pointer can hit this graphic.
  bool raycastTarget = true;
  /// Multiplied into the colour when drawing; set by buttons and toggles, never saved.
  Color tint = Color::white();

  /// Draws the graphic at `args`.
  virtual void paint(UiPainter& painter, const PaintArgs& args) const = 0;
  /// The rectangle it fills: its own, or the nearest one above.
  RectTransform* rectTransform() const;
  /// Colour times tint, with the groups' alpha applied.
  Color drawColor(float groupAlpha) const;

  void fields(FieldVisitor& v) override;
};

}  // namespace eng
