#include "weapons/HitFlash.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(HitFlash);

namespace {

// Distance from a point to a box (0 inside it).
float distanceTo(const eng::Bounds& b, eng::Vec3 p) {
  const eng::Vec3 outside = glm::max(glm::abs(p - b.center) - b.extents, eng::Vec3(0));
  return glm::length(outside);
}

bool flashHit(eng::SceneObject& target, const Hit& hit) {
  HitFlash* flash = target.getComponentInParent<HitFlash>();
  if (!flash || !flash->isActiveAndEnabled()) return false;
  flash->Flash(hit.point);
  return true;
}

}  // namespace

// After the damage receivers: the flash only shows what they were given.
ZED_HIT_RECEIVER({.name = "HitFlash", .tag = "", .order = 90, .receive = &flashHit});

void HitFlash::fields(eng::FieldVisitor& v) {
  v("flashMaterial", flashMaterial);
  v("renderers", renderers);
  v("flashDuration", flashDuration);
  v("flashRadius", flashRadius);
}

void HitFlash::Flash(eng::Vec3 point) {
  if (!flashMaterial) return;
  if (renderers.empty())
    for (eng::MeshRenderer* r : object().getComponentsInChildren<eng::MeshRenderer>(false)) renderers.emplace_back(r);
  eng::MeshRenderer* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  bool any = false;
  for (const auto& ref : renderers) {
    eng::MeshRenderer* r = ref.get();
    if (!r || !r->isActiveAndEnabled()) continue;
    const float d = distanceTo(r->bounds(), point);
    if (d <= flashRadius) {
      light(*r);
      any = true;
    }
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = r;
    }
  }
  if (!any && nearest) light(*nearest);
}

bool HitFlash::isFlashing(const eng::MeshRenderer& r) const {
  return std::any_of(lit_.begin(), lit_.end(), [&](const Lit& l) { return l.renderer.get() == &r; });
}

void HitFlash::light(eng::MeshRenderer& r) {
  for (Lit& l : lit_)
    if (l.renderer.get() == &r) {
      l.left = flashDuration;
      l.shown = false;
      return;
    }
  // A part with a look of its own (a body fading out) is someone else's to draw.
  const int count = r.materialCount();
  for (int i = 0; i < count; ++i)
    if (r.ownsMaterial(i)) return;
  Lit l{eng::Ref<eng::MeshRenderer>(&r), {}, flashDuration};
  for (int i = 0; i < count; ++i) l.own.push_back(r.sharedMaterial(i));
  r.setSharedMaterials(std::vector<std::shared_ptr<eng::Material>>(l.own.size(), flashMaterial.get()));
  lit_.push_back(std::move(l));
}

void HitFlash::restore(Lit& l) {
  eng::MeshRenderer* r = l.renderer.get();
  // Only while the part still shows the flash: whoever changed it since keeps their change.
  // The entry is dropped after this, so its list moves back instead of being copied.
  if (r && !r->ownsMaterial(0) && r->sharedMaterial(0) == flashMaterial.get()) r->setSharedMaterials(std::move(l.own));
}

void HitFlash::onFrame() {
  const float dt = eng::time().delta();
  for (Lit& l : lit_) {
    // A hit lands in a physics step before this frame's draw: the frame it landed in is drawn
    // lit whatever its length, and the time counts from the next one.
    if (!l.shown) {
      l.shown = true;
      continue;
    }
    l.left -= dt;
    if (l.left <= 0) restore(l);
  }
  std::erase_if(lit_, [](const Lit& l) { return l.left <= 0; });
}

void HitFlash::onDisabled() {
  for (Lit& l : lit_) restore(l);
  lit_.clear();
}
