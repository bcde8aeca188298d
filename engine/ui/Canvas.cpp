/*
 * Works out how large a canvas is and how many pixels one of its units takes. For an overlay root,
 * the screen is first cut down to the covered area, the scale is derived from that area, and the
 * area divided by the scale gives the size in units. Other canvases take their size from their own
 * rectangle. Live canvases share one registry, joined on construction and left on destruction.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

Canvas::Canvas() { registry().push_back(this); }

void Canvas::onWake() {
  // A canvas without a rectangle of its own covers the screen (or its world rectangle).
  if (object().getComponent<RectTransform>()) return;
  auto& r = object().addComponent<RectTransform>();
  r.anchorMin = Vec2{0, 0};
  r.anchorMax = Vec2{1, 1};
  r.sizeDelta = Vec2{0, 0};
}

Canvas::~Canvas() { std::erase(registry(), this); }

const std::vector<Canvas*>& Canvas::all() { return registry(); }

float Canvas::scaleFor(Vec2 screen) const {
  if (!scaleWithScreen) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Without positive sizes the ratios and logarithms below have no meaning, so the scale falls
  // back to 1, which callers can still divide by.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  if (fitReference) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  // For a 1600x600 screen and an 800x600 reference, logW is 1 and logH is 0: a match of 0.5 gives
  // 2^0.5, about 1.41, while fitReference would give 1.
  return std::exp2(logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

UiRect Canvas::screenArea(Vec2 screen) const {
  if (!safeArea) return {0, 0, screen.x, screen.y};
  const ScreenInsets in = screen::safeInsets();
  // Insets wider than the screen leave an empty rectangle, never a negative one.
  const float w = std::max(screen.x - in.left - in.right, 0.0f), h = std::max(screen.y - in.bottom - in.top, 0.0f);
  return {std::min(in.left, screen.x), std::min(in.bottom, screen.y), w, h};
}

Vec2 Canvas::canvasSize() const {
  if (isOverlay() && isRoot()) {
    const Vec2 size{static_cast<float>(screen::width()), static_cast<float>(screen::height())};
    const Vec2 area = screenArea(size).size();
    // With the default settings, a 1600x1200 area has scale 2 and measures 800x600 units.
    return area / scaleFor(area);
  }
  const auto* r = object().getComponent<RectTransform>();
  return r ? r->sizeDelta : Vec2{0};
}

bool Canvas::isRoot() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->object().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::fields(FieldVisitor& v) {
  v("renderMode", renderMode);
  v("referenceResolution", referenceResolution);
  v("scaleWithScreen", scaleWithScreen);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("fitReference", fitReference);
  v("safeArea", safeArea);
  v("scaleFactor", scaleFactor);
  v("sortingOrder", sortingOrder);
}

}  // namespace eng
