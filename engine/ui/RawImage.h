#pragma once
// A whole texture (or part of it) filling its rectangle: a render texture (the minimap camera's
// image) or a named texture of the render module.
#include "engine/data/AssetRef.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
 public:
  /// A camera's render texture by name; drawn in preference to `texture`.
  AssetRef<RenderTexture> renderTexture;
  /// A named texture.
  AssetRef<Texture> texture;
  /// Part of the texture shown: x, y, width, height as fractions.
  Vec4 uvRect{0, 0, 1, 1};

  void paint(UiPainter& painter, const PaintArgs& args) const override;
  void fields(FieldVisitor& v) override;
};

}  // namespace eng
