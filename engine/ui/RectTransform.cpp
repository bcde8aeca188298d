/*
 * Computes a widget's rectangle and pivot position from its anchors and keeps the object's
 * transform in step. rect() recurses through the parents up to a root overlay canvas or a
 * rectangle without a parent; the variants that take a parent rectangle skip that climb.
 * syncTransform() adopts an outside move before it writes the layout position, and the values
 * remembered from the last write show which side changed.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiCamera.h"

namespace eng {

RectTransform* RectTransform::parentRect() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* r = t->object().getComponent<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on past the first canvas found, so with nested canvases the outermost one wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->object().getComponent<Canvas>()) found = c;
  return found;
}

UiRect RectTransform::rect() const {
  const Canvas* own = object().getComponent<Canvas>();
  // A root overlay canvas takes its size from canvasSize(); its own anchors and sizeDelta play no
  // part.
  if (own && own->isRoot() && own->isOverlay()) {
    const Vec2 size = own->canvasSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  if (const RectTransform* p = parentRect()) return rectIn(p->rect());
  return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
  // With a parent 400 wide, anchors 0.25 to 0.75 and sizeDelta.x 20, the width is 20 + 0.5 * 400 =
  // 220.
  const Vec2 size = sizeDelta + (anchorMax - anchorMin) * parent.size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::setSize(Vec2 size) {
  Vec2 span{0};
  if (const RectTransform* p = parentRect()) span = (anchorMax - anchorMin) * p->rect().size();
  // Inverse of rectIn(): asking for 300 across a 400 wide parent with anchors 0 to 1 stores -100.
  sizeDelta = size - span;
}

Vec2 RectTransform::layoutPosition() const {
  const RectTransform* p = parentRect();
  return p ? layoutPositionIn(p->rect()) : anchoredPosition;
}

Vec2 RectTransform::layoutPositionIn(const UiRect& parent) const {
  return parent.min() + glm::mix(anchorMin, anchorMax, pivot) * parent.size() + anchoredPosition;
}

bool RectTransform::screenPointToLocal(Vec2 screen, const UiCamera* camera, Vec2& local) const {
  // Without a camera the ray runs along z from the screen point itself, so screen and world x and
  // y coincide.
  Vec3 origin{screen, 0}, dir{0, 0, 1};
  const bool throughCamera = camera && !(rootCanvas() && rootCanvas()->isOverlay());
  if (throughCamera) camera->screenRay(screen, origin, dir);
  const Vec3 normal = transform().forward();
  const Vec3 planePoint = transform().position();
  const float denom = glm::dot(dir, normal);
  // The ray is nearly parallel to the rectangle's plane, and dividing by denom would blow up.
  if (std::fabs(denom) < 1e-6f) return false;
  const float t = glm::dot(planePoint - origin, normal) / denom;
  // Behind the camera is a miss; the overlay ray has no such side, so a negative t is accepted
  // there.
  if (throughCamera && t < 0) return false;
  const Vec3 hit = transform().inverseTransformPoint(origin + dir * t);
  local = Vec2{hit.x, hit.y};
  return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen, const UiCamera* camera) const {
  Vec2 local;
  return screenPointToLocal(screen, camera, local) && rect().contains(local);
}

void RectTransform::worldCorners(Vec3 out[4]) const {
  const UiRect r = rect();
  const Vec2 lo = r.min(), hi = r.max();
  out[0] = transform().transformPoint({lo.x, lo.y, 0});
  out[1] = transform().transformPoint({lo.x, hi.y, 0});
  out[2] = transform().transformPoint({hi.x, hi.y, 0});
  out[3] = transform().transformPoint({hi.x, lo.y, 0});
}

void RectTransform::syncTransform() {
  if (const RectTransform* p = parentRect()) {
    syncTransform(p->rect());
    return;
  }
  adoptOutsideMove();
  writePosition(anchoredPosition);
}

void RectTransform::syncTransform(const UiRect& parent) {
  adoptOutsideMove();
  writePosition(layoutPositionIn(parent));
}

void RectTransform::adoptOutsideMove() {
  const Vec3 current = transform().localPosition();
  // Only a transform that moved while anchoredPosition stayed as last written counts as an outside
  // move. If code changed both, anchoredPosition wins and writePosition() overwrites the
  // transform.
  if (synced_ && anchoredPosition == writtenAnchored_ && current != writtenLocal_)
    anchoredPosition += Vec2{current.x - writtenLocal_.x, current.y - writtenLocal_.y};
}

void RectTransform::writePosition(Vec2 p) {
  const Vec3 current = transform().localPosition();
  // Layout owns x and y only; the z set on the transform is kept.
  const Vec3 target{p.x, p.y, current.z};
  if (target != current) transform().setLocalPosition(target);
  writtenLocal_ = target;
  writtenAnchored_ = anchoredPosition;
  synced_ = true;
}

void RectTransform::fields(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
}

}  // namespace eng
