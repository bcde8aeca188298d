#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

namespace {

/// Point on the unit square's border in direction `deg` from its centre.
Vec2 borderPoint(float deg) {
  const Vec2 d{std::cos(deg * mathx::kDeg2Rad), std::sin(deg * mathx::kDeg2Rad)};
  const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vec2{0.5f} + d * t;
}

std::vector<Vec2> quad(float u0, float v0, float u1, float v1) { return {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}; }

}  // namespace

std::vector<Vec2> fillShape(Image::FillMethod method, int origin, float amount, bool clockwise) {
  const float f = mathx::clamp01(amount);
  if (f <= 0) return {};
  switch (method) {
    case Image::FillMethod::Horizontal:
      return origin == 1 ? quad(1 - f, 0, 1, 1) : quad(0, 0, f, 1);
    case Image::FillMethod::Vertical:
      return origin == 1 ? quad(0, 1 - f, 1, 1) : quad(0, 0, 1, f);
    case Image::FillMethod::Radial360:
      break;
  }
  if (f >= 1) return quad(0, 0, 1, 1);
  static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
  const float start = kOriginAngle[std::clamp(origin, 0, 3)];
  const float sweep = f * 360.0f;
  const float dir = clockwise ? -1.0f : 1.0f;
  std::vector<Vec2> fan{{0.5f, 0.5f}, borderPoint(start)};
  // Corners passed on the way, in order of the sweep.
  std::vector<float> passed;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    const float along = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
    if (along > 0 && along < sweep) passed.push_back(along);
  }
  std::sort(passed.begin(), passed.end());
  for (float along : passed) fan.push_back(borderPoint(start + dir * along));
  fan.push_back(borderPoint(start + dir * sweep));
  return fan;
}

void Image::paint(UiPainter& painter, const PaintArgs& args) const {
  const bool radial = type == Type::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1;
  const std::vector<Vec2> shape =
      type == Type::Filled ? fillShape(fillMethod, fillOrigin, fillAmount, fillClockwise) : quad(0, 0, 1, 1);
  if (shape.size() < 3) return;
  const std::shared_ptr<Sprite> s = sprite.get();
  const Vec2 uv0 = s ? s->uv0 : Vec2{0}, uv1 = s ? s->uv1 : Vec2{1};
  const Color c = drawColor(args.alpha);
  std::vector<UiVertex> verts;
  verts.reserve(shape.size());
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
}

}  // namespace eng
