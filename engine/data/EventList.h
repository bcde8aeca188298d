#pragma once
// An event list: designer bindings (target object, component type, operation, stored argument)
// plus listeners added by code. Invocation follows list order; a target destroyed meanwhile is
// skipped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/EventArg.h"
#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;

struct EventBinding {
  Ref<SceneObject> target;
  /// Registered component type, or "SceneObject" for the object's own operations (SetActive).
  std::string type;
  std::string operation;
  EventArg arg;
  /// When true, the value passed to invoke() replaces the stored argument (slider, toggle values).
  bool dynamic = false;
};

class EventList {
 public:
  /// Binding type of the object's own operations.
  static constexpr std::string_view kObjectType = "SceneObject";
  /// Built-in operations: SetActive(bool) on kObjectType, SetEnabled(bool) on any component type.
  static constexpr std::string_view kSetActive = "SetActive";
  static constexpr std::string_view kSetEnabled = "SetEnabled";

  /// Argument kind of `type.operation`; `known` (optional) tells whether the operation exists.
  static EventArg::Kind argKind(std::string_view type, std::string_view operation, bool* known = nullptr);
  /// True when `type` is kObjectType or a registered component type.
  static bool knownType(std::string_view type);

  std::vector<EventBinding> bindings;

  /// Runs every binding, then every code listener.
  void invoke() const;
  /// Same, passing `value` to dynamic bindings and to value listeners.
  void invoke(const EventArg& value) const;

  /// Adds a code listener; returns its id.
  int addListener(std::function<void()> fn);
  /// Adds a listener that receives the invoked value.
  int addValueListener(std::function<void(const EventArg&)> fn);
  void removeListener(int id);
  void removeAllListeners();
  std::size_t listenerCount() const { return listeners_.size(); }
  bool empty() const { return bindings.empty() && listeners_.empty(); }

 private:
  struct Listener {
    int id;
    std::function<void(const EventArg&)> fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
