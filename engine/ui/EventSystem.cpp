/*
 * Tracks woken event systems in a shared list, from which the current one and the permission for
 * widget input are worked out.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/data/Fields.h"

namespace eng {

namespace {
std::vector<EventSystem*>& registry() {
  static std::vector<EventSystem*> all;
  return all;
}
}  // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() { std::erase(registry(), this); }

EventSystem* EventSystem::current() {
  for (EventSystem* e : registry())
    if (e->isActiveAndEnabled() && !e->destroyRequested()) return e;
  return nullptr;
}

bool EventSystem::inputAllowed() {
  bool any = false;
  for (EventSystem* e : registry()) {
    // A system awaiting destruction counts as absent, so it can't block input by itself.
    if (e->destroyRequested()) continue;
    any = true;
    if (e->isActiveAndEnabled()) return true;
  }
  // Reached with no enabled system: input is allowed only if none exists at all.
  return !any;
}

void EventSystem::onWake() {
  registry().push_back(this);
  if (firstSelected) select(firstSelected.get());
}

void EventSystem::fields(FieldVisitor& v) {
  v("firstSelected", firstSelected);
  v("dragThreshold", dragThreshold);
  v("navigation", navigation);
}

}  // namespace eng
