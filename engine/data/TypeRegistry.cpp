/*
 * Keeps one record per C++ type and a second table from name to type, so a lookup by name takes
 * two steps. The single registry is created on first use.
 */
#include "engine/data/TypeRegistry.h"

namespace eng {

TypeRegistry& TypeRegistry::get() {
  static TypeRegistry r;
  return r;
}

// Registering a type again reuses its record and updates the name. A name given to a second type
// then leads to that newer type.
TypeInfo& TypeRegistry::entry(std::type_index t, const std::string& name) {
  auto it = byType_.find(t);
  if (it == byType_.end()) {
    it = byType_.emplace(t, TypeInfo{}).first;
    it->second.type = t;
  }
  it->second.name = name;
  byName_.insert_or_assign(name, t);
  return it->second;
}

TypeInfo* TypeRegistry::findMutable(std::string_view name) {
  auto n = byName_.find(name);
  if (n == byName_.end()) return nullptr;
  auto it = byType_.find(n->second);
  return it == byType_.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  return const_cast<TypeRegistry*>(this)->findMutable(name);
}

const TypeInfo* TypeRegistry::find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& [name, t] : byName_) out.push_back(find(t));
  return out;
}

}  // namespace eng
