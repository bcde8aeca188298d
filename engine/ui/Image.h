#pragma once
// A sprite (or a plain colour) filling its rectangle; a filled image shows only the part given
// by fillAmount (health bars, radial timers); a sliced image keeps the sprite's border at its
// size and stretches only the edges and the centre, so wide buttons keep round ends.
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled, Sliced };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  /// Picture by name; empty draws the plain colour.
  AssetRef<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Shown part, 0..1 (Filled only).
  float fillAmount = 1;
  /// Radial fills run clockwise from the origin.
  bool fillClockwise = true;
  /// Sliced: sprite pixels per canvas unit of the border (2 draws the corners half as large).
  float pixelsPerUnitMultiplier = 1;

  /// True when the image is drawn as nine slices (Sliced, or a Simple image of a sliced sprite).
  bool drawsSliced() const;

  void paint(UiPainter& painter, const PaintArgs& args) const override;
  void fields(FieldVisitor& v) override;

 private:
  void paintSliced(UiPainter& painter, const PaintArgs& args) const;
};

/// The nine slices of a rectangle as a 4 x 4 grid of points, rows from the bottom: positions in
/// fractions of the rectangle and texture coordinates. `border` (left, bottom, right, top) is in
/// the rectangle's units, borders wider than the rectangle shrink together to fit; `spriteBorder`
/// is the same border in the sprite's pixels.
struct SliceGrid {
  float u[4], v[4];
  Vec2 uv[4][4];
};
SliceGrid sliceGrid(Vec2 rectSize, Vec4 border, Vec4 spriteBorder, Vec2 spriteSize, Vec2 uv0, Vec2 uv1);

/// The filled part of a unit square as a triangle fan or quad, in fractions (u right, v up).
/// Returns the outline; the first point is the fan's centre for radial fills.
std::vector<Vec2> fillShape(Image::FillMethod method, int origin, float amount, bool clockwise);

template <>
struct EnumNames<Image::Type> {
  static std::vector<std::string_view> names() { return {"Simple", "Filled", "Sliced"}; }
};
template <>
struct EnumNames<Image::FillMethod> {
  static std::vector<std::string_view> names() { return {"Horizontal", "Vertical", "Radial360"}; }
};

}  // namespace eng
