#pragma once
// A sprite (or a plain colour) filling its rectangle; a filled image shows only the part given
// by fillAmount (health bars, radial timers).
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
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

  void paint(UiPainter& painter, const PaintArgs& args) const override;
  void fields(FieldVisitor& v) override;
};

/// The filled part of a unit square as a triangle fan or quad, in fractions (u right, v up).
/// Returns the outline; the first point is the fan's centre for radial fills.
std::vector<Vec2> fillShape(Image::FillMethod method, int origin, float amount, bool clockwise);

template <>
struct EnumNames<Image::Type> {
  static std::vector<std::string_view> names() { return {"Simple", "Filled"}; }
};
template <>
struct EnumNames<Image::FillMethod> {
  static std::vector<std::string_view> names() { return {"Horizontal", "Vertical", "Radial360"}; }
};

}  // namespace eng
