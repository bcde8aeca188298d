#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace eng {

namespace {

/// Puts an overlay canvas over the whole screen: world units are then screen pixels.
void placeOverlay(Canvas& c, RectTransform* r, Vec2 screen) {
  Transform& t = c.transform();
  const float s = c.scaleFor(screen);
  const Vec2 pivot = r ? r->pivot : Vec2{0.5f};
  const Vec3 pos{pivot * screen, 0};
  if (t.position() != pos) t.setPosition(pos);
  if (t.rotation() != kIdentity) t.setRotation(kIdentity);
  if (t.localScale() != Vec3{s, s, 1}) t.setLocalScale({s, s, 1});
}

GroupEffect combine(const GroupEffect& parent, const SceneObject& o) {
  GroupEffect own;
  bool ignoreParents = false, any = false;
  for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    any = true;
    own.alpha *= g->alpha;
    own.interactable = own.interactable && g->interactable;
    own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
    ignoreParents = ignoreParents || g->ignoreParentGroups;
  }
  if (!any) return parent;
  if (ignoreParents) return own;
  return {parent.alpha * own.alpha, parent.interactable && own.interactable, parent.blocksRaycasts && own.blocksRaycasts};
}

}  // namespace

void UiTree::update(Scene& scene, Vec2 screenSize, const UiCamera& camera) {
  camera_ = camera;
  screen_ = screenSize;
  items_.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::all())
    if (c->isActiveAndEnabled() && &c->scene() == &scene && c->isRoot()) roots.push_back(c);
  // World-space canvases sit in the 3D scene, under every overlay.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->isOverlay() != b->isOverlay()) return !a->isOverlay();
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* c : roots) {
    RectTransform* r = c->object().getComponent<RectTransform>();
    if (c->isOverlay()) placeOverlay(*c, r, screenSize);
    clipObjects_.clear();
    visit(c->object(), *c, GroupEffect{}, false, {});
  }
}

void UiTree::visit(SceneObject& o, Canvas& canvas, const GroupEffect& parent, bool clipped, UiRect clip) {
  if (!o.activeInHierarchy() || o.destroyRequested()) return;
  const GroupEffect effect = combine(parent, o);
  RectTransform* rect = o.getComponent<RectTransform>();
  if (rect && &o != &canvas.object()) rect->syncTransform();
  if (rect)
    for (LayoutGroup* g : o.getComponents<LayoutGroup>())
      if (g->enabled()) g->arrange(*rect);

  if (RectTransform* forGraphics = rect ? rect : o.getComponentInParent<RectTransform>())
    for (Graphic* g : o.getComponents<Graphic>())
      if (g->enabled()) items_.push_back({g, forGraphics, &canvas, effect.alpha, effect.blocksRaycasts, effect.interactable, clipped, clip});

  for (ScrollView* s : o.getComponents<ScrollView>())
    if (s->enabled())
      if (RectTransform* v = s->viewportRect()) clipObjects_.push_back(&v->object());
  if (rect && std::find(clipObjects_.begin(), clipObjects_.end(), &o) != clipObjects_.end()) {
    const UiRect bounds = screenBounds(*rect, &canvas);
    clip = clipped ? clip.intersect(bounds) : bounds;
    clipped = true;
  }
  for (Transform* child : o.transform().children()) visit(child->object(), canvas, effect, clipped, clip);
}

const UiCamera* UiTree::cameraFor(const Canvas* canvas) const {
  return canvas && !canvas->isOverlay() ? &camera_ : nullptr;
}

bool UiTree::toScreen(const Canvas* canvas, Vec3 world, Vec2& out) const {
  if (!canvas || canvas->isOverlay()) {
    out = {world.x, world.y};
    return true;
  }
  return camera_.worldToScreen(world, out);
}

UiRect UiTree::screenBounds(const RectTransform& r, const Canvas* canvas) const {
  Vec3 corners[4];
  r.worldCorners(corners);
  Vec2 lo{1e30f}, hi{-1e30f};
  for (const Vec3& c : corners) {
    Vec2 s;
    if (!toScreen(canvas, c, s)) return {};
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return UiRect::fromMinMax(lo, hi);
}

bool UiTree::paintArgs(const UiItem& item, PaintArgs& out) const {
  Vec3 corners[4];
  item.rect->worldCorners(corners);
  for (int i = 0; i < 4; ++i)
    if (!toScreen(item.canvas, corners[i], out.corners[i])) return false;
  out.rect = item.rect->rect();
  out.alpha = item.alpha;
  const float w = glm::length(out.corners[3] - out.corners[0]);
  const float h = glm::length(out.corners[1] - out.corners[0]);
  if (out.rect.width > 0) out.pixelScale = w / out.rect.width;
  else if (out.rect.height > 0) out.pixelScale = h / out.rect.height;
  else return false;
  return true;
}

const UiItem* UiTree::raycast(Vec2 screen) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const UiItem& item = *it;
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    if (item.clipped && !item.clip.contains(screen)) continue;
    if (item.rect->containsScreenPoint(screen, cameraFor(item.canvas))) return &item;
  }
  return nullptr;
}

}  // namespace eng
