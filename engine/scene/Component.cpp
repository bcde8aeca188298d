/*
 * Passes transform and scene queries on to the owning object, and leaves it to that object to turn
 * a change of the enabled flag into callbacks.
 */
#include "engine/scene/Component.h"

#include <typeindex>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before attachment there is no object to tell, so only the flag changes.
  if (object_) object_->deliverState(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !destroyRequested_;
}

std::string_view Component::typeName() const {
  const TypeInfo* info = TypeRegistry::get().find(std::type_index(typeid(*this)));
  return info ? std::string_view(info->name) : std::string_view{};
}

}  // namespace eng
