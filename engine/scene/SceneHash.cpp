/*
 * Feeds name, activity and world pose of one object after another into a single running digest, so
 * visiting order counts as much as content, and inactive objects are included on both the scene
 * and the subtree route.
 */
#include "engine/scene/SceneHash.h"

#include <cmath>

#include "engine/core/Digest.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
constexpr float kQuantum = 1e4f;

void mixFloat(Digest64& h, float v) {
  // Values become whole steps, so 1.23456 is mixed as 12346. NaN and infinities share one fixed
  // number because llround has no defined result for them.
  const long long q = std::isfinite(v) ? std::llround(static_cast<double>(v) * kQuantum) : 0x7fffffffll;
  h.mixValue(q);
}
void mixObject(Digest64& h, const SceneObject& o) {
  h.mix(o.name.data(), o.name.size());
  const unsigned char active = o.activeInHierarchy() ? 1 : 0;
  h.mixValue(active);
  const Vec3 p = o.transform().position();
  const Quat q = o.transform().rotation();
  for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mixFloat(h, v);
}

void mixTree(Digest64& h, const Transform& t) {
  mixObject(h, t.object());
  for (int i = 0; i < t.childCount(); ++i) mixTree(h, *t.child(i));
}
}  // namespace

std::uint64_t sceneHash(const Scene& scene) {
  Digest64 h;
  scene.forEachObject(true, [&](SceneObject& o) {
    mixObject(h, o);
    return true;
  });
  return h.value();
}

std::uint64_t objectTreeHash(const SceneObject& root) {
  Digest64 h;
  mixTree(h, root.transform());
  return h.value();
}

}  // namespace eng
