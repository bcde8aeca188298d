/*
 * Clones the named templates around the owner and scales them up from zero. Drop normally starts
 * SpawnItems, which calls PlaceItems at scale zero, waits out the delay and then grows the copies;
 * if the owner cannot run a routine, Drop calls PlaceItems at full scale instead. growing_ lists
 * the copies whose growth is not over, so that onDisabled can show them whole.
 */
#include "items/DropItems.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(DropItems);

void DropItems::fields(eng::FieldVisitor& v) {
  v("_DropItems", _DropItems);
  v("dropRange", dropRange);
}

void DropItems::onWake() {
  for (const std::string& name : _DropItems)
    if (!name.empty()) scene().templateObject(name);
}

void DropItems::Drop(float delay) {
  if (_DropItems.empty()) return;
  // A routine cannot run on an owner that is switched off or going away this frame: its items
  // would stay invisible, so they appear at full size at once.
  if (!object().activeInHierarchy() || object().destroyRequested()) {
    eng::log::warnf("DropItems: \"{}\" is gone or switched off, its items appear at once", transform().path());
    PlaceItems(eng::Vec3{1});
    return;
  }
  startRoutine(SpawnItems(delay), "SpawnItems");
}

void DropItems::DropFrom(eng::SceneObject& owner, float delay) {
  if (auto* drops = owner.getComponent<DropItems>()) drops->Drop(delay);
}

std::vector<eng::Ref<eng::SceneObject>> DropItems::PlaceItems(eng::Vec3 scale) {
  std::vector<eng::Ref<eng::SceneObject>> items;
  const eng::Vec3 p = transform().position();
  for (const std::string& name : _DropItems) {
    eng::SceneObject* item = name.empty() ? nullptr : scene().templateObject(name);
    if (!item) {
      eng::log::warnf("DropItems: \"{}\" has no item template \"{}\"", transform().path(), name);
      continue;
    }
    // Only x and z of the random point are used, and the height is fixed: with dropRange 2, the
    // point (0.5, 0.3, -0.5) puts the item 1 m along x, 1 m up and -1 m along z.
    const eng::Vec3 o = eng::rng().insideUnitSphere() * dropRange;
    eng::CloneOptions at;
    at.position = eng::Vec3{p.x + o.x, p.y + kDropHeight, p.z + o.z};
    // Cloned inactive so that the scale is set before the item is switched on.
    at.inactive = true;
    eng::SceneObject& copy = scene().clone(*item, at);
    copy.transform().setLocalScale(scale);
    copy.setActive(true);
    items.emplace_back(&copy);
  }
  return items;
}

void DropItems::onDisabled() {
  if (growing_.empty()) return;
  eng::log::warnf("DropItems: \"{}\" went away while its items grew, they are shown whole", transform().path());
  for (const auto& item : growing_)
    if (item) item->transform().setLocalScale(eng::Vec3{1});
  growing_.clear();
}

eng::Routine DropItems::SpawnItems(float delay) {
  // Placed before the wait, so the owner's moves during the delay do not shift the items.
  std::vector<eng::Ref<eng::SceneObject>> items = PlaceItems(eng::Vec3{0});
  growing_.insert(growing_.end(), items.begin(), items.end());
  co_await eng::seconds(delay);

  float et = 0;
  eng::Vec3 s{0};
  while (et < kGrowSeconds) {
    s = eng::mathx::lerp(s, eng::Vec3{1}, et / kGrowSeconds);
    // An item may be destroyed while it grows, so its reference is tested each frame.
    for (const auto& item : items)
      if (item) item->transform().setLocalScale(s);
    co_await eng::nextFrame();
    et += eng::time().delta();
  }
  // Takes out only this routine's items, as another Drop may have its own still growing.
  std::erase_if(growing_, [&](const eng::Ref<eng::SceneObject>& g) {
    return std::find(items.begin(), items.end(), g) != items.end();
  });
}
