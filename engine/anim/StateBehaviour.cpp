/*
 * Keeps one process-wide table of makers by name, created on first use so that registrations
 * during static initialisation can reach it.
 */
#include "engine/anim/StateBehaviour.h"

namespace eng {

StateBehaviourRegistry& StateBehaviourRegistry::get() {
  static StateBehaviourRegistry r;
  return r;
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::create(std::string_view name) const {
  auto it = makers_.find(name);
  return it == makers_.end() ? nullptr : it->second();
}

}  // namespace eng
