#pragma once
// A text label: a string (with the markup of RichText when richText is on), a colour, a size in
// canvas units and an alignment inside its rectangle. Lines wrap at the rectangle's width. Sizes,
// the markup's included, are drawn at the theme's type scale on screen overlays (world-space
// labels keep their sizes).
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  /// Line height in canvas units, drawn at the nearest size of the theme's type scale.
  float fontSize = 14;
  /// A step of the theme's type scale by name ("caption", "body"...); empty: from fontSize.
  std::string textStyle;
  Alignment alignment = Alignment::UpperLeft;
  /// Read <size=..> and <color=..> tags.
  bool richText = true;
  /// Break lines at the rectangle's width.
  bool wrap = true;
  /// Distance between lines as a multiple of their height.
  float lineSpacing = 1;

  /// The line height drawn on an overlay, in canvas units (fontSize or the style through the theme).
  float drawnSize() const;

  void paint(UiPainter& painter, const PaintArgs& args) const override;
  void fields(FieldVisitor& v) override;
};

}  // namespace eng
