/*
 * Flattens the root canvases of a scene into one list of graphics. An update orders the canvases,
 * fits the overlay ones to the screen and walks each object tree depth first, handing a copy of
 * the inherited state down so that siblings cannot affect each other. The projection and hit
 * queries use the list and camera stored by the latest update, so they describe that frame. Items
 * hold raw pointers, so the list must not outlive the widgets it was built from.
 */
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

/// Puts an overlay canvas over the screen (or its safe area): world units are then screen pixels.
void placeOverlay(Canvas& c, RectTransform* r, Vec2 screen) {
  Transform& t = c.transform();
  const float s = c.overlayScale(screen);
  const Vec2 pivot = r ? r->pivot : Vec2{0.5f};
  const UiRect area = c.screenArea(screen);
  // The canvas origin goes where its pivot falls in the area: pivot 0.5 in an area from (0, 0) to
  // (1920, 1080) gives (960, 540).
  const Vec3 pos{area.min() + pivot * area.size(), 0};
  // Each setter runs only on a difference, so a canvas already in place is not written to every
  // frame.
  if (t.position() != pos) t.setPosition(pos);
  if (t.rotation() != kIdentity) t.setRotation(kIdentity);
  if (t.localScale() != Vec3{s, s, 1}) t.setLocalScale({s, s, 1});
}

}  // namespace

void UiTree::update(Scene& scene, Vec2 screenSize, const UiCamera& camera) {
  camera_ = camera;
  screen_ = screenSize;
  items_.clear();
  std::vector<Canvas*>& roots = roots_;
  roots.clear();
  for (Canvas* c : Canvas::all())
    if (c->isActiveAndEnabled() && &c->scene() == &scene && c->isRoot()) roots.push_back(c);
  // World-space canvases sit in the 3D scene, under every overlay.
  // A stable insertion sort: a handful of canvases, and std::stable_sort would allocate its
  // buffer twice a frame.
  const auto before = [](const Canvas* a, const Canvas* b) {
    // sortingOrder counts only between canvases of one kind: a world-space canvas of order 10
    // still comes before an overlay of order 0.
    if (a->isOverlay() != b->isOverlay()) return !a->isOverlay();
    return a->sortingOrder < b->sortingOrder;
  };
  // The strict comparison stops at equals, so canvases of the same order keep their order in
  // Canvas::all().
  for (std::size_t i = 1; i < roots.size(); ++i)
    for (std::size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
  for (Canvas* c : roots) {
    RectTransform* r = c->object().getComponent<RectTransform>();
    // The walk does not sync a root's own transform, so an overlay has to be placed before its
    // widgets are visited.
    if (c->isOverlay()) placeOverlay(*c, r, screenSize);
    clipObjects_.clear();
    visit(c->object(), *c, Parent{});
  }
}

void UiTree::visit(SceneObject& o, Canvas& canvas, const Parent& parent) {
  // Returning here drops the whole subtree, not just this object.
  if (!o.activeInHierarchy() || o.destroyRequested()) return;
  // The object's typed lists answer from its cache, without a cast per component: this runs for
  // every widget every frame.
  GroupEffect own;
  bool anyGroup = false, ignoreParents = false;
  for (const CanvasGroup* g : o.componentsOfType<CanvasGroup>()) {
    if (!g->enabled()) continue;
    anyGroup = true;
    // Several groups on one object combine: alphas of 0.5 and 0.5 give 0.25, and a single group
    // that refuses a flag is enough to clear it.
    own.alpha *= g->alpha;
    own.interactable = own.interactable && g->interactable;
    own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
    ignoreParents = ignoreParents || g->ignoreParentGroups;
  }
  RectTransform* rect = o.getComponent<RectTransform>();
  Parent here = parent;
  if (anyGroup)
    here.effect = ignoreParents ? own
                                : GroupEffect{parent.effect.alpha * own.alpha, parent.effect.interactable && own.interactable,
                                              parent.effect.blocksRaycasts && own.blocksRaycasts};
  const bool root = &o == &canvas.object();
  if (rect && !root) {
    if (parent.rect) rect->syncTransform(parent.bounds);
    else rect->syncTransform();
  }

  // Layouts run before the children are visited, so each child computes its rectangle from what
  // the layout has just set.
  if (rect)
    for (LayoutGroup* layout : o.componentsOfType<LayoutGroup>())
      if (layout->enabled()) layout->arrange(*rect);
  const std::size_t firstItem = items_.size();
  // A graphic on an object without a rectangle borrows the nearest one above. The clip stored is
  // the parent's, so a viewport's own graphic is not cut by the viewport itself.
  if (RectTransform* r = rect ? rect : parent.rect)
    for (Graphic* g : o.componentsOfType<Graphic>())
      if (g->enabled())
        items_.push_back({g, r, parent.bounds, &canvas, here.effect.alpha, here.effect.blocksRaycasts,
                          here.effect.interactable, parent.clipped, parent.clip});
  // Viewports are noted before the descent, because the clip test below runs when the walk reaches
  // the viewport object, which may be this one.
  for (const ScrollView* scroll : o.componentsOfType<ScrollView>())
    if (scroll->enabled())
      if (RectTransform* v = scroll->viewportRect()) clipObjects_.push_back(&v->object());

  if (rect) {
    here.rect = rect;
    here.bounds = root || !parent.rect ? rect->rect() : rect->rectIn(parent.bounds);
    // The items were pushed with the parent's bounds; now that this object's own rectangle is
    // known they get that instead.
    for (std::size_t i = firstItem; i < items_.size(); ++i) items_[i].local = here.bounds;
    if (std::find(clipObjects_.begin(), clipObjects_.end(), &o) != clipObjects_.end()) {
      const UiRect b = screenBounds(*rect, &canvas);
      // Nested viewports intersect, so an inner one can only narrow what the outer one lets
      // through.
      here.clip = parent.clipped ? parent.clip.intersect(b) : b;
      here.clipped = true;
    }
  }
  for (Transform* child : o.transform().children()) visit(child->object(), canvas, here);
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
  // Starting values far outside any screen, so the first corner replaces both.
  Vec2 lo{1e30f}, hi{-1e30f};
  for (const Vec3& c : corners) {
    Vec2 s;
    // One corner that cannot be projected makes the whole result empty.
    if (!toScreen(canvas, c, s)) return {};
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return UiRect::fromMinMax(lo, hi);
}

bool UiTree::paintArgs(const UiItem& item, PaintArgs& out) const {
  const Transform& t = item.rect->transform();
  const Vec2 lo = item.local.min(), hi = item.local.max();
  // The corner order matters below: 0 to 3 runs along the width, 0 to 1 along the height.
  const Vec3 corners[4] = {t.transformPoint({lo.x, lo.y, 0}), t.transformPoint({lo.x, hi.y, 0}),
                           t.transformPoint({hi.x, hi.y, 0}), t.transformPoint({hi.x, lo.y, 0})};
  for (int i = 0; i < 4; ++i)
    if (!toScreen(item.canvas, corners[i], out.corners[i])) return false;
  out.rect = item.local;
  out.alpha = item.alpha;
  out.overlay = !item.canvas || item.canvas->isOverlay();
  const float w = glm::length(out.corners[3] - out.corners[0]);
  const float h = glm::length(out.corners[1] - out.corners[0]);
  // Screen pixels per local unit: a 200 unit wide rectangle drawn 100 pixels wide gives 0.5. The
  // height stands in when the width is zero.
  if (out.rect.width > 0) out.pixelScale = w / out.rect.width;
  else if (out.rect.height > 0) out.pixelScale = h / out.rect.height;
  else return false;
  return true;
}

const UiItem* UiTree::raycast(Vec2 screen) const {
  // Backwards through the drawing order, so the first match is the one on top.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const UiItem& item = *it;
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    if (item.clipped && !item.clip.contains(screen)) continue;
    Vec2 local;
    if (item.rect->screenPointToLocal(screen, cameraFor(item.canvas), local) && item.local.contains(local)) return &item;
  }
  return nullptr;
}

}  // namespace eng
