/*
 * Keeps one sorted table of receivers, which registration fills and which both hit delivery and
 * the auto-fire test walk.
 */
#include "weapons/HitReceivers.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace {

// Sorted by order then name, so the order of one hit's receivers never depends on link order.
std::vector<HitReceiver>& table() {
  // Built on the first call, so registrations from static initialisers in other files find it
  // ready, whichever runs first.
  static std::vector<HitReceiver> receivers;
  return receivers;
}

bool selects(const HitReceiver& r, const eng::SceneObject& target) {
  return r.tag.empty() || target.compareTag(r.tag);
}

}  // namespace

bool HitReceivers::Register(const HitReceiver& receiver) {
  auto& t = table();
  // Finds the first entry that sorts after the new one: order 20 goes between 10 and 30, and an
  // equal order and name goes behind those already there.
  const auto at = std::upper_bound(t.begin(), t.end(), receiver, [](const HitReceiver& a, const HitReceiver& b) {
    return a.order != b.order ? a.order < b.order : a.name < b.name;
  });
  t.insert(at, receiver);
  return true;
}

void HitReceivers::Deliver(eng::SceneObject& target, const Hit& hit) {
  for (const HitReceiver& r : table()) {
    if (!r.receive || !selects(r, target)) continue;
    // The receiver is called first, whether or not it wants the warning.
    if (!r.receive(target, hit) && r.warnWhenMissing)
      eng::log::warnOnce(fmt::format("hit: an object tagged \"{}\" was hit but carries no {}", target.tag, r.name));
  }
}

bool HitReceivers::IsAutoFireTarget(const eng::SceneObject& object) {
  return std::any_of(table().begin(), table().end(), [&](const HitReceiver& r) {
    return r.isAutoFireTarget && selects(r, object) && r.isAutoFireTarget(object);
  });
}
