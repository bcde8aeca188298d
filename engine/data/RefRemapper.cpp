/*
 * Walks the fields of one cloned component and swaps each reference whose target is a key in the
 * map for its copy, leaving other targets as they were. References to components go to the
 * matching component on the copied object, so the copies must hold their components before
 * remapRefs runs.
 */
#include "engine/data/RefRemapper.h"

#include <typeinfo>

#include "engine/data/EventList.h"
#include "engine/data/FieldWalker.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {

class RefRemapper final : public FieldWalker {
 public:
  explicit RefRemapper(const std::map<const SceneObject*, SceneObject*>& map) : map_(map) {}
  using FieldWalker::visit;

  void visitRef(std::string_view, RefSlot& ref) override {
    if (Component* c = ref.component()) {
      if (SceneObject* copy = counterpart(&c->object())) ref.assignComponent(sameComponentOn(*c, *copy));
      return;
    }
    if (SceneObject* copy = counterpart(ref.target())) ref.assign(copy);
  }
  void visit(std::string_view, EventList& v) override {
    for (EventBinding& b : v.bindings) {
      if (SceneObject* copy = counterpart(b.target.get())) b.target.reset(copy);
      if (SceneObject* copy = counterpart(b.arg.object.get())) b.arg.object.reset(copy);
    }
  }

 private:
  SceneObject* counterpart(const SceneObject* o) const {
    if (!o) return nullptr;
    auto it = map_.find(o);
    return it == map_.end() ? nullptr : it->second;
  }
  // The copy holds the source's components in the same order, so the n-th component of a type
  // maps to the n-th of that type.
  static Component* sameComponentOn(const Component& c, const SceneObject& copy) {
    // The position is counted among components of the exact same type, skipping source ones
    // already marked for destruction. For the second such component index is 1: the first match on
    // the copy lowers it to 0 and the next one is returned.
    int index = 0;
    for (const auto& s : c.object().components()) {
      if (s.get() == &c) break;
      if (!s->destroyRequested() && typeid(*s) == typeid(c)) ++index;
    }
    for (const auto& d : copy.components())
      if (typeid(*d) == typeid(c) && index-- == 0) return d.get();
    return nullptr;
  }

  const std::map<const SceneObject*, SceneObject*>& map_;
};

}  // namespace

void remapRefs(Component& c, const std::map<const SceneObject*, SceneObject*>& map) {
  RefRemapper r(map);
  c.fields(r);
}

}  // namespace eng
