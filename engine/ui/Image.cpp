/*
 * Turns an image's rectangle, sprite and fill settings into triangles for the painter. paint()
 * hands images with a border to draw as slices to paintSliced(), which gets its 4 x 4 points from
 * sliceGrid(). Other images take their outline from fillShape() or a full quad. Shapes are in
 * fractions of the rectangle, which serve for both positions and texture coordinates.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

namespace {

/// Point on the unit square's border in direction `deg` from its centre.
Vec2 borderPoint(float deg) {
  const Vec2 d{std::cos(deg * mathx::kDeg2Rad), std::sin(deg * mathx::kDeg2Rad)};
  // Dividing by the larger component stretches the direction until it meets the border: at 45
  // degrees both are about 0.707, giving the corner (1, 1). The larger one is never near zero, as
  // the direction has length 1.
  const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vec2{0.5f} + d * t;
}

// Points go lower-left, upper-left, upper-right, lower-right; the index list 0 1 2, 0 2 3 in
// paint() relies on that order.
std::vector<Vec2> quad(float u0, float v0, float u1, float v1) { return {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}; }

}  // namespace

std::vector<Vec2> fillShape(Image::FillMethod method, int origin, float amount, bool clockwise) {
  const float f = mathx::clamp01(amount);
  // An empty outline makes paint() draw nothing.
  if (f <= 0) return {};
  switch (method) {
    case Image::FillMethod::Horizontal:
      // Only origin 1 fills from the far side, other values from the near one: 0.25 from the right
      // covers 0.75 to 1.
      return origin == 1 ? quad(1 - f, 0, 1, 1) : quad(0, 0, f, 1);
    case Image::FillMethod::Vertical:
      return origin == 1 ? quad(0, 1 - f, 1, 1) : quad(0, 0, 1, f);
    case Image::FillMethod::Radial360:
      break;
  }
  // A full radial fill is a plain quad without a centre point. The radial test in paint() must
  // agree with this, as it picks the index pattern.
  if (f >= 1) return quad(0, 0, 1, 1);
  static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
  const float start = kOriginAngle[std::clamp(origin, 0, 3)];
  const float sweep = f * 360.0f;
  const float dir = clockwise ? -1.0f : 1.0f;
  std::vector<Vec2> fan{{0.5f, 0.5f}, borderPoint(start)};
  // Corners passed on the way, in order of the sweep.
  std::vector<float> passed;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees from the start to this corner along the sweep; adding 720 keeps the value positive
    // for fmod. Clockwise from the top (90), corner 45 lies 45 along and corner 315 lies 135
    // along. A quarter fill sweeps 90, so it passes only the first and yields the centre, (0.5,
    // 1), (1, 1) and (1, 0.5).
    const float along = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
    if (along > 0 && along < sweep) passed.push_back(along);
  }
  // The corners were tested in a fixed order, not from the start angle; unsorted, the fan would
  // fold over itself.
  std::sort(passed.begin(), passed.end());
  for (float along : passed) fan.push_back(borderPoint(start + dir * along));
  fan.push_back(borderPoint(start + dir * sweep));
  return fan;
}

SliceGrid sliceGrid(Vec2 rectSize, Vec4 border, Vec4 spriteBorder, Vec2 spriteSize, Vec2 uv0, Vec2 uv1) {
  SliceGrid g{};
  // Per axis: the two borders in rectangle units, shrunk together when they do not fit.
  const auto axis = [](float length, float lo, float hi, float out[4]) {
    const float sum = lo + hi;
    // Borders of 20 and 40 on a length of 30 are scaled by 30 / 60 to 10 and 20, leaving a centre
    // of no width.
    const float k = sum > length && sum > 0 ? length / sum : 1.0f;
    out[0] = 0;
    out[1] = length > 0 ? lo * k / length : 0;
    out[2] = length > 0 ? 1 - hi * k / length : 1;
    out[3] = 1;
  };
  axis(rectSize.x, border.x, border.z, g.u);
  axis(rectSize.y, border.y, border.w, g.v);
  // Texture coordinates of the border lines: the sprite's border in pixels, whatever the size drawn.
  const Vec4 b = spriteBorder;
  // A 16 pixel border on a 64 pixel sprite puts the lines at 0.25 and 0.75.
  const float tu[4] = {0, spriteSize.x > 0 ? b.x / spriteSize.x : 0, spriteSize.x > 0 ? 1 - b.z / spriteSize.x : 1, 1};
  const float tv[4] = {0, spriteSize.y > 0 ? b.y / spriteSize.y : 0, spriteSize.y > 0 ? 1 - b.w / spriteSize.y : 1, 1};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) g.uv[row][col] = glm::mix(uv0, uv1, Vec2{tu[col], tv[row]});
  return g;
}

bool Image::drawsSliced() const {
  if (type == Type::Filled) return false;
  const std::shared_ptr<Sprite> s = sprite.get();
  // Without a border there is nothing to keep unstretched, so even a Sliced image is drawn as a
  // plain quad.
  if (!s || s->border == Vec4{0}) return false;
  return type == Type::Sliced || s->sliced;
}

void Image::paintSliced(UiPainter& painter, const PaintArgs& args) const {
  const std::shared_ptr<Sprite> s = sprite.get();
  // Zero or negative multipliers count as 1, because the border is divided by this value.
  const float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
  const SliceGrid g = sliceGrid(args.rect.size(), s->border / ppu, s->border, s->size, s->uv0, s->uv1);
  const Color c = drawColor(args.alpha);
  std::vector<UiVertex> verts;
  verts.reserve(16);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) verts.push_back({args.at(g.u[col], g.v[row]), g.uv[row][col], c});
  std::vector<std::uint16_t> idx;
  idx.reserve(54);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // The 16 points are shared between cells and numbered row by row: the centre cell uses 5, 9,
      // 10 and 5, 10, 6. Nine cells of six indices make the 54 reserved above.
      const auto at = [](int r, int c) { return static_cast<std::uint16_t>(r * 4 + c); };
      idx.insert(idx.end(), {at(row, col), at(row + 1, col), at(row + 1, col + 1), at(row, col), at(row + 1, col + 1), at(row, col + 1)});
    }
  painter.triangles(verts, idx, s->texture ? s->texture : kUiAtlas);
}

void Image::paint(UiPainter& painter, const PaintArgs& args) const {
  if (drawsSliced()) {
    paintSliced(painter, args);
    return;
  }
  const bool radial = type == Type::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1;
  const std::vector<Vec2> shape =
      type == Type::Filled ? fillShape(fillMethod, fillOrigin, fillAmount, fillClockwise) : quad(0, 0, 1, 1);
  if (shape.size() < 3) return;
  const std::shared_ptr<Sprite> s = sprite.get();
  const Vec2 uv0 = s ? s->uv0 : Vec2{0}, uv1 = s ? s->uv1 : Vec2{1};
  const Color c = drawColor(args.alpha);
  std::vector<UiVertex> verts;
  verts.reserve(shape.size());
  // One fraction drives both position and texture, so a partial fill cuts the picture off instead
  // of squeezing it.
  for (Vec2 p : shape) verts.push_back({args.at(p.x, p.y), glm::mix(uv0, uv1, p), c});
  std::vector<std::uint16_t> idx;
  if (radial) {
    for (std::size_t i = 1; i + 1 < shape.size(); ++i)
      idx.insert(idx.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
  } else {
    idx = {0, 1, 2, 0, 2, 3};
  }
  painter.triangles(verts, idx, !s ? kUiPlainColor : s->texture ? s->texture : kUiAtlas);
}

void Image::fields(FieldVisitor& v) {
  Graphic::fields(v);
  v("sprite", sprite);
  v("imageType", type);  // "type" names the component in scene files
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillAmount", fillAmount);
  v("fillClockwise", fillClockwise);
  v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

}  // namespace eng
