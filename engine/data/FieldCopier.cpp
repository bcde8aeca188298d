#include "engine/data/FieldCopier.h"

#include <typeindex>

#include "engine/core/Curve.h"
#include "engine/core/Log.h"
#include "engine/data/AssetRef.h"
#include "engine/data/EventList.h"
#include "engine/data/FieldWalker.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

namespace {

// Code listeners belong to the object that added them, so copies inside lists lose them.
class ListenerStripper final : public FieldWalker {
 public:
  using FieldWalker::visit;
  void visit(std::string_view, EventList& v) override { v.removeAllListeners(); }
};

// Visits the destination's fields; a field's offset inside the destination object is the offset
// of the same field inside the source object, since both have the same dynamic type.
class FieldCopier final : public FieldVisitor {
 public:
  FieldCopier(const void* from, void* to, std::size_t size) : from_(static_cast<const char*>(from)), to_(static_cast<char*>(to)), size_(size) {}

  void visit(std::string_view n, bool& v) override { copy(n, v); }
  void visit(std::string_view n, int& v) override { copy(n, v); }
  void visit(std::string_view n, float& v) override { copy(n, v); }
  void visit(std::string_view n, double& v) override { copy(n, v); }
  void visit(std::string_view n, std::string& v) override { copy(n, v); }
  void visit(std::string_view n, Vec2& v) override { copy(n, v); }
  void visit(std::string_view n, Vec3& v) override { copy(n, v); }
  void visit(std::string_view n, Vec4& v) override { copy(n, v); }
  void visit(std::string_view n, Quat& v) override { copy(n, v); }
  void visit(std::string_view n, Color& v) override { copy(n, v); }
  void visit(std::string_view n, Curve& v) override { copy(n, v); }
  void visit(std::string_view n, EventList& v) override {
    if (const EventList* s = source(n, &v, sizeof v)) v.bindings = s->bindings;
  }
  void visit(std::string_view n, AssetRefBase& v) override {
    if (const AssetRefBase* s = source(n, &v, sizeof v)) {
      v.name = s->name;
      v.invalidate();
    }
  }
  void visitRef(std::string_view n, RefSlot& ref) override {
    if (const void* s = sourceAt(n, ref.address(), sizeof(Ref<SceneObject>))) ref.copyFrom(s);
  }
  void visitEnum(std::string_view, int&, const std::vector<std::string_view>&) override {}
  void visitEnumField(std::string_view n, int& value, const std::vector<std::string_view>&, const void* address,
                      int (*readAt)(const void*)) override {
    if (const void* s = sourceAt(n, address, 1)) value = readAt(s);
  }
  void visitList(std::string_view n, ListSlot& list) override {
    const void* s = sourceAt(n, list.address(), sizeof(std::vector<int>));
    if (!s) return;
    list.assignFrom(s);
    ListenerStripper strip;
    for (std::size_t i = 0; i < list.size(); ++i) list.visitElement(i, strip);
  }
  void visitRecord(std::string_view, void* record, void (*visitFields)(void*, FieldVisitor&)) override {
    visitFields(record, *this);
  }

 private:
  template <class T>
  void copy(std::string_view n, T& v) {
    if (const T* s = source(n, &v, sizeof(T))) v = *s;
  }
  template <class T>
  const T* source(std::string_view n, T* field, std::size_t bytes) {
    return static_cast<const T*>(sourceAt(n, field, bytes));
  }
  const void* sourceAt(std::string_view n, const void* field, std::size_t bytes) {
    const char* f = static_cast<const char*>(field);
    // A field that is not a member (a temporary handed to the visitor) cannot be copied this way.
    if (f < to_ || (size_ && static_cast<std::size_t>(f - to_) + bytes > size_)) {
      (void)n;
      missed = true;  // copied through the record form afterwards
      return nullptr;
    }
    return from_ + (f - to_);
  }

  const char* from_;
  char* to_;
  std::size_t size_;

 public:
  /// Some field is computed in fields() (a temporary handed to the visitor) rather than stored.
  bool missed = false;
};

}  // namespace

void copyFields(const Component& from, Component& to) {
  if (typeid(from) != typeid(to)) {
    log::errorf("clone: cannot copy fields between {} and {}", typeid(from).name(), typeid(to).name());
    return;
  }
  const TypeInfo* info = TypeRegistry::get().find(std::type_index(typeid(to)));
  FieldCopier copier(dynamic_cast<const void*>(&from), dynamic_cast<void*>(&to), info ? info->size : 0);
  to.fields(copier);
  if (copier.missed) {
    // Fields computed in fields() go through their JSON form, which reads and writes them the
    // way a scene file does; references and event lists were copied above and stay.
    auto visit = [](void* p, FieldVisitor& v) { static_cast<Component*>(p)->fields(v); };
    const std::string text = json::writeFields(const_cast<Component*>(&from), visit);
    if (!json::overwriteFields(text, &to, visit)) log::errorf("clone: the fields of {} could not be copied", to.typeName());
  }
}

}  // namespace eng
