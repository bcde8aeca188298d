#include "engine/scene/SceneHash.h"

#include <cmath>
#include <cstring>

#include "engine/scene/Scene.h"

namespace eng {

namespace {
constexpr std::uint64_t kOffset = 1469598103934665603ull;
constexpr std::uint64_t kPrime = 1099511628211ull;
constexpr float kQuantum = 1e4f;

void mix(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= kPrime;
  }
}

void mixFloat(std::uint64_t& h, float v) {
  const long long q = std::isfinite(v) ? std::llround(static_cast<double>(v) * kQuantum) : 0x7fffffffll;
  mix(h, &q, sizeof q);
}
void mixObject(std::uint64_t& h, const SceneObject& o) {
  mix(h, o.name.data(), o.name.size());
  const unsigned char active = o.activeInHierarchy() ? 1 : 0;
  mix(h, &active, 1);
  const Vec3 p = o.transform().position();
  const Quat q = o.transform().rotation();
  for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mixFloat(h, v);
}

void mixTree(std::uint64_t& h, const Transform& t) {
  mixObject(h, t.object());
  for (int i = 0; i < t.childCount(); ++i) mixTree(h, *t.child(i));
}
}  // namespace

std::uint64_t sceneHash(const Scene& scene) {
  std::uint64_t h = kOffset;
  scene.forEachObject(true, [&](SceneObject& o) {
    mixObject(h, o);
    return true;
  });
  return h;
}

std::uint64_t objectTreeHash(const SceneObject& root) {
  std::uint64_t h = kOffset;
  mixTree(h, root.transform());
  return h;
}

}  // namespace eng
