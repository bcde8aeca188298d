#pragma once
// A text label: a string (with the markup of RichText when richText is on), a colour, a size in
// canvas units and an alignment inside its rectangle. Lines wrap at the rectangle's width.
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  /// Line height in canvas units.
  float fontSize = 14;
  Alignment alignment = Alignment::UpperLeft;
  /// Read <size=..> and <color=..> tags.
  bool richText = true;
  /// Break lines at the rectangle's width.
  bool wrap = true;
  /// Distance between lines as a multiple of their height.
  float lineSpacing = 1;

  void paint(UiPainter& painter, const PaintArgs& args) const override;
  void fields(FieldVisitor& v) override;
};

}  // namespace eng
