#pragma once
// Field reflection: a component declares its designer-set fields once, in fields(FieldVisitor&):
//
//   void fields(eng::FieldVisitor& v) override {
//     Behaviour::fields(v);            // when a base declares fields too
//     v("Speed", Speed);
//     v("Target", Target);             // eng::Ref<T> to an object or a component
//     v("Waves", Waves);               // std::vector of values or of records
//   }
//
// A record (a plain struct inside a list) declares `void fields(eng::FieldVisitor& v)` the same way.
// The same declaration loads scene files, copies fields when cloning (remapping references into
// the clone), writes and overwrites JSON records and binds event lists.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;
class Component;
class EventList;
class Curve;
class AssetRefBase;
class FieldVisitor;

/// Type-erased access to one Ref<T> field.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  /// The object the reference points at (the component's object for component refs), or nullptr.
  virtual SceneObject* target() const = 0;
  /// Points the reference at `o` (or at o's first component of the right type). False when o
  /// has no such component.
  virtual bool assign(SceneObject* o) = 0;
  /// Name of the referenced component type, "" for a plain object reference.
  virtual std::string_view componentType() const = 0;
  /// The referenced component (component references only), or nullptr.
  virtual Component* component() const = 0;
  /// Points the reference at `c` when it has the right type; false otherwise.
  virtual bool assignComponent(Component* c) = 0;
  /// Address of the Ref itself (to find the same field in another object of the same type).
  virtual const void* address() const = 0;
  /// Copy-assigns from another Ref of the same type.
  virtual void copyFrom(const void* otherRef) = 0;
};

/// Type-erased access to one std::vector field.
class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual std::size_t size() const = 0;
  virtual void resize(std::size_t n) = 0;
  /// Visits element i as a field named "" with the given visitor.
  virtual void visitElement(std::size_t i, FieldVisitor& v) = 0;
  /// Copy-assigns the whole list from another list of the same type.
  virtual void assignFrom(const void* otherVector) = 0;
  /// Visits a default-made element that is not in the list (to check values without changing it).
  virtual void visitScratch(FieldVisitor& v) = 0;
  /// Address of the vector itself.
  virtual const void* address() const = 0;
};

/// Names of an enum's values in declaration order (specialise for readable scene files).
template <class E>
struct EnumNames {
  static std::vector<std::string_view> names() { return {}; }
};

/// EnumNames<E>::names(), built once: field visits and name lookups in play allocate nothing.
template <class E>
const std::vector<std::string_view>& enumNames() {
  static const std::vector<std::string_view> names = EnumNames<E>::names();
  return names;
}

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void visit(std::string_view name, bool& v) = 0;
  virtual void visit(std::string_view name, int& v) = 0;
  virtual void visit(std::string_view name, float& v) = 0;
  virtual void visit(std::string_view name, double& v) = 0;
  virtual void visit(std::string_view name, std::string& v) = 0;
  virtual void visit(std::string_view name, Vec2& v) = 0;
  virtual void visit(std::string_view name, Vec3& v) = 0;
  virtual void visit(std::string_view name, Vec4& v) = 0;
  virtual void visit(std::string_view name, Quat& v) = 0;
  virtual void visit(std::string_view name, Color& v) = 0;
  virtual void visit(std::string_view name, EventList& v) = 0;
  virtual void visit(std::string_view name, Curve& v) = 0;
  virtual void visit(std::string_view name, AssetRefBase& v) = 0;
  virtual void visitRef(std::string_view name, RefSlot& ref) = 0;
  virtual void visitEnum(std::string_view name, int& value, const std::vector<std::string_view>& names) = 0;
  /// Enum field with the location of the enum itself (`readAt` reads an enum of this type as int),
  /// for visitors that copy between objects. Defaults to visitEnum.
  virtual void visitEnumField(std::string_view name, int& value, const std::vector<std::string_view>& names,
                              const void* address, int (*readAt)(const void*)) {
    (void)address;
    (void)readAt;
    visitEnum(name, value, names);
  }
  virtual void visitList(std::string_view name, ListSlot& list) = 0;
  /// A nested record; the visitor calls back `visitFields` to walk its members.
  virtual void visitRecord(std::string_view name, void* record, void (*visitFields)(void*, FieldVisitor&)) = 0;

  // Entry points used by fields(): pick the right overload for any supported type.
  template <class T>
  void operator()(std::string_view name, T& value);
};

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) { t.fields(v); } && !std::is_base_of_v<Component, T>;

template <class T>
class RefSlotT;
template <class T>
class ListSlotT;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int i = static_cast<int>(value);
    visitEnumField(name, i, enumNames<T>(), &value,
                   [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); });
    value = static_cast<T>(i);
  } else if constexpr (detail::IsVector<T>::value) {
    ListSlotT<T> slot(value);
    visitList(name, slot);
  } else if constexpr (detail::IsRef<T>::value) {
    RefSlotT<T> slot(value);
    visitRef(name, slot);
  } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
    visit(name, static_cast<AssetRefBase&>(value));
  } else if constexpr (std::is_same_v<T, LayerMask>) {
    // Layer masks are written as their number: the field is visited in place through a signed
    // view of its bits, so copying a component copies it directly.
    visit(name, reinterpret_cast<int&>(value));
  } else if constexpr (FieldRecord<T>) {
    visitRecord(name, &value, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->fields(v); });
  } else {
    visit(name, value);
  }
}

/// Registered name of a component type (see TypeRegistry), used by typed references.
template <class T>
std::string_view componentTypeName();

template <class T>
class RefSlotT<Ref<T>> final : public RefSlot {
 public:
  explicit RefSlotT(Ref<T>& r) : r_(r) {}
  SceneObject* target() const override;
  bool assign(SceneObject* o) override;
  std::string_view componentType() const override;
  Component* component() const override;
  bool assignComponent(Component* c) override;
  const void* address() const override { return &r_; }
  void copyFrom(const void* other) override { r_ = *static_cast<const Ref<T>*>(other); }

 private:
  Ref<T>& r_;
};

template <class V>
class ListSlotT final : public ListSlot {
 public:
  explicit ListSlotT(V& v) : v_(v) {}
  std::size_t size() const override { return v_.size(); }
  void resize(std::size_t n) override { v_.resize(n); }
  void visitElement(std::size_t i, FieldVisitor& vis) override {
    if constexpr (std::is_same_v<typename V::value_type, bool>) {
      bool b = v_[i];
      vis("", b);
      v_[i] = b;
    } else {
      vis("", v_[i]);
    }
  }
  void assignFrom(const void* other) override { v_ = *static_cast<const V*>(other); }
  void visitScratch(FieldVisitor& vis) override {
    typename V::value_type scratch{};
    vis("", scratch);
  }
  const void* address() const override { return &v_; }

 private:
  V& v_;
};

}  // namespace eng

// The reference slots need complete object, transform and registry types.
#include "engine/data/TypeRegistry.h"

namespace eng {

template <class T>
SceneObject* RefSlotT<Ref<T>>::target() const {
  T* p = r_.get();
  if constexpr (std::is_same_v<T, SceneObject>) return p;
  else return p ? &p->object() : nullptr;
}

template <class T>
bool RefSlotT<Ref<T>>::assign(SceneObject* o) {
  if (!o) {
    r_.reset();
    return true;
  }
  if constexpr (std::is_same_v<T, SceneObject>) {
    r_.reset(o);
  } else if constexpr (std::is_same_v<T, Transform>) {
    r_.reset(&o->transform());
  } else {
    T* c = o->getComponent<T>();
    if (!c) return false;
    r_.reset(c);
  }
  return true;
}

template <class T>
std::string_view RefSlotT<Ref<T>>::componentType() const {
  if constexpr (std::is_base_of_v<Component, T>) return componentTypeName<T>();
  else return {};
}

template <class T>
Component* RefSlotT<Ref<T>>::component() const {
  if constexpr (std::is_base_of_v<Component, T>) return r_.get();
  else return nullptr;
}

template <class T>
bool RefSlotT<Ref<T>>::assignComponent(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    T* t = dynamic_cast<T*>(c);
    if (c && !t) return false;
    r_.reset(t);
    return true;
  } else {
    (void)c;
    return false;
  }
}

}  // namespace eng
