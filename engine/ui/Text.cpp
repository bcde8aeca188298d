#include "engine/ui/Text.h"

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTheme.h"

namespace eng {

float Text::drawnSize() const { return UiTheme::current().textSize(fontSize, textStyle); }

void Text::paint(UiPainter& painter, const PaintArgs& args) const {
  if (text.empty()) return;
  const float scale = args.pixelScale;
  const Color c = drawColor(1);
  // Sizes, the tags' included, are canvas units: they scale with the canvas like the layout.
  static const UiTheme kNoTheme;
  const UiTheme& theme = args.overlay ? UiTheme::current() : kNoTheme;
  const float size = theme.textSize(fontSize, textStyle);
  std::vector<TextRun> runs = richText ? parseRichText(text, size, c) : std::vector<TextRun>{{text, size, c}};
  for (TextRun& r : runs) {
    r.size = theme.textSize(r.size) * scale;
    r.color.a *= args.alpha;  // tag colours fade with the groups too
  }

  // Text stays upright on screen: lay it out in the rectangle's screen bounds.
  const Vec2 topLeft = args.at(0, 1);
  const float width = glm::length(args.corners[3] - args.corners[0]);
  const float height = glm::length(args.corners[1] - args.corners[0]);
  const auto lines = layoutText(runs, wrap ? width : 0, [&](std::string_view s, float size) {
    return painter.measureText(s, size).x;
  });

  float block = 0;
  for (const TextLine& l : lines) block += l.height * lineSpacing;
  const Vec2 align = alignmentFactor(alignment);
  float y = topLeft.y - (height - block) * (1 - align.y);
  for (const TextLine& l : lines) {
    const float x0 = topLeft.x + (width - l.width) * align.x;
    for (const TextPiece& p : l.pieces)
      painter.text({std::round(x0 + p.x), std::round(y - (l.height - p.size))}, p.size, p.color, p.text);
    y -= l.height * lineSpacing;
  }
}

void Text::fields(FieldVisitor& v) {
  Graphic::fields(v);
  v("text", text);
  v("fontSize", fontSize);
  v("textStyle", textStyle);
  v("alignment", alignment);
  v("richText", richText);
  v("wrap", wrap);
  v("lineSpacing", lineSpacing);
}

}  // namespace eng
