/*
 * Runs an event list by resolving each binding's names at the moment it is invoked. A binding's
 * type leads to the target object itself or to a registered component on it, and its operation
 * then decides what kind of argument is passed. Bindings that can't be resolved are skipped, with
 * one warning for an unknown type or operation, and the rest still run. Code listeners follow once
 * the bindings are done.
 */
#include "engine/data/EventList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {

/// A dynamic value converted to what the operation takes (a slider's float into an int operation).
EventArg coerce(const EventArg& v, EventArg::Kind want) {
  if (v.kind == want || want == EventArg::Kind::None) return v;
  EventArg out = v;
  out.kind = want;
  double num = 0;
  switch (v.kind) {
    case EventArg::Kind::Int:
    case EventArg::Kind::Enum: num = v.i; break;
    case EventArg::Kind::Float: num = v.f; break;
    case EventArg::Kind::Bool: num = v.b ? 1 : 0; break;
    // Text, objects and empty values aren't converted: only the kind changes, so the string "5"
    // sent to an Int operation arrives with i still 0.
    default: return out;
  }
  // All three numeric fields are filled whatever the wanted kind; a Float of 2.7 becomes i = 2 and
  // b = true.
  out.i = static_cast<int>(num);
  out.f = static_cast<float>(num);
  out.b = num != 0;
  return out;
}

void runBinding(const EventBinding& b, const EventArg* value) {
  SceneObject* target = b.target.get();
  // Tested just before each binding runs, so a target that an earlier binding asked to destroy is
  // skipped.
  if (!target || target->destroyRequested()) return;
  const bool objectOp = b.type == EventList::kObjectType;
  const TypeInfo* info = objectOp ? nullptr : TypeRegistry::get().find(b.type);
  if (!objectOp && !info) {
    log::warnOnce(fmt::format("event list: unknown component type \"{}\"", b.type));
    return;
  }
  bool known = false;
  const EventArg::Kind kind = EventList::argKind(b.type, b.operation, &known);
  if (!known) {
    log::warnOnce(fmt::format("event list: unknown operation \"{}.{}\"", b.type, b.operation));
    return;
  }
  // A dynamic binding falls back to its stored argument when invoke() was called without a value.
  const EventArg arg = (b.dynamic && value) ? coerce(*value, kind) : b.arg;
  if (objectOp) {
    target->setActive(arg.b);  // SetActive is the one operation of the object itself
    return;
  }
  Component* c = info->findOn ? info->findOn(*target) : nullptr;
  if (!c || c->destroyRequested()) return;
  if (b.operation == EventList::kSetEnabled) {
    c->setEnabled(arg.b);
    return;
  }
  // The find can't miss: argKind() accepted the name, and SetEnabled, the one name it accepts
  // without a registry entry, has already returned above.
  info->operations.find(b.operation)->second.call(*c, arg);
}

}  // namespace

bool EventList::knownType(std::string_view type) {
  return type == kObjectType || TypeRegistry::get().find(type) != nullptr;
}

// Kind::None alone is ambiguous, as it can mean an operation without an argument or an unknown
// one; known tells them apart.
EventArg::Kind EventList::argKind(std::string_view type, std::string_view operation, bool* known) {
  if (known) *known = false;
  if (type == kObjectType) {
    if (operation != kSetActive) return EventArg::Kind::None;
    if (known) *known = true;
    return EventArg::Kind::Bool;
  }
  const TypeInfo* info = TypeRegistry::get().find(type);
  if (!info) return EventArg::Kind::None;
  auto it = info->operations.find(operation);
  if (it != info->operations.end()) {
    if (known) *known = true;
    return it->second.argKind;
  }
  if (operation == kSetEnabled) {
    if (known) *known = true;
    return EventArg::Kind::Bool;
  }
  return EventArg::Kind::None;
}

void EventList::invoke() const {
  // Copies: an operation may change this list or add listeners while it runs.
  const std::vector<EventBinding> run = bindings;
  // Taken before any binding runs, so a listener that a binding adds waits for the next invoke,
  // and one it removes is still called this time.
  const std::vector<Listener> listeners = listeners_;
  for (const EventBinding& b : run) runBinding(b, nullptr);
  const EventArg none;
  for (const Listener& l : listeners) l.fn(none);
}

void EventList::invoke(const EventArg& value) const {
  const std::vector<EventBinding> run = bindings;
  const std::vector<Listener> listeners = listeners_;
  for (const EventBinding& b : run) runBinding(b, &value);
  for (const Listener& l : listeners) l.fn(value);
}

int EventList::addListener(std::function<void()> fn) {
  // Wrapped to ignore the value, so both sorts of listener share one list and run in the order
  // they were added.
  return addValueListener([fn = std::move(fn)](const EventArg&) { fn(); });
}

int EventList::addValueListener(std::function<void(const EventArg&)> fn) {
  // Ids keep counting up after removals, so an old id doesn't match a newer listener.
  const int id = nextId_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

void EventList::removeListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

void EventList::removeAllListeners() { listeners_.clear(); }

}  // namespace eng
