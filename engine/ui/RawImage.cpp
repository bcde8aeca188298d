/*
 * Draws one quad over the widget's rectangle in the colour from drawColor(); a render texture wins
 * over a plain texture, and with neither the id stays kUiPlainColor.
 */
#include "engine/ui/RawImage.h"

#include "engine/data/Fields.h"

namespace eng {

void RawImage::paint(UiPainter& painter, const PaintArgs& args) const {
  std::uintptr_t id = kUiPlainColor;
  if (auto rt = renderTexture.get()) id = rt->textureId();
  else if (auto t = texture.get()) id = t->textureId();
  // A uvRect of (0.5, 0, 0.5, 1) gives lo (0.5, 0) and hi (1, 1), the right half.
  const Vec2 lo{uvRect.x, uvRect.y}, hi{uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  const Color c = drawColor(args.alpha);
  const std::vector<UiVertex> verts{{args.at(0, 0), {lo.x, lo.y}, c},
                                    {args.at(0, 1), {lo.x, hi.y}, c},
                                    {args.at(1, 1), {hi.x, hi.y}, c},
                                    {args.at(1, 0), {hi.x, lo.y}, c}};
  painter.triangles(verts, {0, 1, 2, 0, 2, 3}, id);
}

void RawImage::fields(FieldVisitor& v) {
  Graphic::fields(v);
  v("renderTexture", renderTexture);
  v("texture", texture);
  v("uvRect", uvRect);
}

}  // namespace eng
