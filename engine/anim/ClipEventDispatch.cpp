/*
 * Runs one clip event on the components of an object by looking up the event's function name among
 * the operations registered for each component's type, and warns when none has it.
 */
#include "engine/anim/ClipEventDispatch.h"

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace eng {

int ClipEventDispatch::send(SceneObject& target, const Clip& clip, const ClipEvent& event) {
  int calls = 0;
  // A copy: an operation may add components.
  std::vector<Component*> components;
  for (const auto& c : target.components())
    if (!c->destroyRequested()) components.push_back(c.get());
  for (Component* c : components) {
    // typeid on the dereferenced component gives its dynamic type, so operations are looked up
    // under the derived class.
    const TypeInfo* info = TypeRegistry::get().find(std::type_index(typeid(*c)));
    if (!info) continue;
    auto op = info->operations.find(event.function);
    if (op == info->operations.end()) continue;
    op->second.call(*c, event.arg);
    ++calls;
  }
  if (calls == 0)
    log::warnOnce(fmt::format("\"{}\": clip \"{}\" event \"{}\" has no receiver", target.name, clip.name, event.function));
  return calls;
}

}  // namespace eng
