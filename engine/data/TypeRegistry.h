#pragma once
// Registry of component types by name (for scene files and cloning) and of the operations that
// designers connect to event lists, buttons and animation events.
//
//   ENG_COMPONENT(GameControllerScript);                        // in the .cpp, at namespace scope
//   ENG_OPERATION(GameControllerScript, OnClickPause);          // void OnClickPause()
//   ENG_OPERATION(MainMenuControllerScript, OnClickSelectEnviroment);   // void (int)
// Supported operation parameters: none, int, float, bool, std::string (by value or const&),
// SceneObject*, Transform*, a component pointer, an enum.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/data/EventArg.h"
#include "engine/scene/SceneObject.h"

namespace eng {

struct OperationInfo {
  std::string name;
  EventArg::Kind argKind = EventArg::Kind::None;
  std::function<void(Component&, const EventArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  /// sizeof the type (bounds the field offsets used when cloning).
  std::size_t size = 0;
  std::function<std::unique_ptr<Component>()> create;
  /// First component of this type on an object (derived types count), or nullptr.
  std::function<Component*(SceneObject&)> findOn;
  std::map<std::string, OperationInfo, std::less<>> operations;
};

class TypeRegistry {
 public:
  static TypeRegistry& get();

  template <class T>
  TypeInfo& add(std::string name) {
    TypeInfo& info = entry(std::type_index(typeid(T)), name);
    info.size = sizeof(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.findOn = [](SceneObject& o) -> Component* { return o.getComponent<T>(); };
    return info;
  }

  template <class T, class R>
  void addOperation(std::string_view typeName, std::string opName, R (T::*fn)()) {
    OperationInfo op;
    op.name = opName;
    op.call = [fn](Component& c, const EventArg&) { (static_cast<T&>(c).*fn)(); };
    store(typeName, std::move(op));
  }
  template <class T, class R, class P>
  void addOperation(std::string_view typeName, std::string opName, R (T::*fn)(P)) {
    using A = std::remove_cvref_t<P>;
    OperationInfo op;
    op.name = opName;
    op.argKind = kindOf<A>();
    op.call = [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(convert<A>(a)); };
    store(typeName, std::move(op));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index t) const;
  /// Every registered type (sorted by name).
  std::vector<const TypeInfo*> all() const;

 private:
  TypeInfo& entry(std::type_index t, const std::string& name);
  TypeInfo* findMutable(std::string_view name);
  void store(std::string_view typeName, OperationInfo op) {
    if (TypeInfo* info = findMutable(typeName)) info->operations[op.name] = std::move(op);
  }

  template <class A>
  static constexpr EventArg::Kind kindOf() {
    if constexpr (std::is_same_v<A, bool>) return EventArg::Kind::Bool;
    else if constexpr (std::is_enum_v<A>) return EventArg::Kind::Enum;
    else if constexpr (std::is_integral_v<A>) return EventArg::Kind::Int;
    else if constexpr (std::is_floating_point_v<A>) return EventArg::Kind::Float;
    else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) return EventArg::Kind::String;
    else return EventArg::Kind::Object;
  }
  template <class A>
  static A convert(const EventArg& a) {
    if constexpr (std::is_same_v<A, bool>) return a.b;
    else if constexpr (std::is_enum_v<A>) return static_cast<A>(a.i);
    else if constexpr (std::is_integral_v<A>) return static_cast<A>(a.i);
    else if constexpr (std::is_floating_point_v<A>) return static_cast<A>(a.f);
    else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) return A(a.s);
    else if constexpr (std::is_same_v<A, SceneObject*>) return a.object.get();
    else if constexpr (std::is_same_v<A, Transform*>) return a.object ? &a.object->transform() : nullptr;
    else {
      static_assert(std::is_pointer_v<A>, "unsupported operation argument");
      using C = std::remove_pointer_t<A>;
      return a.object ? a.object->getComponent<C>() : nullptr;
    }
  }

  std::map<std::type_index, TypeInfo> byType_;
  std::map<std::string, std::type_index, std::less<>> byName_;
};

template <class T>
std::string_view componentTypeName() {
  const TypeInfo* info = TypeRegistry::get().find(std::type_index(typeid(T)));
  return info ? std::string_view(info->name) : std::string_view{};
}

}  // namespace eng

#define ENG_CAT_(a, b) a##b
#define ENG_CAT(a, b) ENG_CAT_(a, b)
/// Registers a component type under its C++ name (namespace scope, in one .cpp).
#define ENG_COMPONENT(T) \
  static const bool ENG_CAT(eng_component_, __COUNTER__) = (::eng::TypeRegistry::get().add<T>(#T), true)
/// Registers a component type under an explicit name.
#define ENG_COMPONENT_NAMED(T, NAME) \
  static const bool ENG_CAT(eng_component_, __COUNTER__) = (::eng::TypeRegistry::get().add<T>(NAME), true)
/// Registers a designer-connected operation (after ENG_COMPONENT of the same type, same file).
#define ENG_OPERATION(T, OP) \
  static const bool ENG_CAT(eng_operation_, __COUNTER__) = \
      (::eng::TypeRegistry::get().addOperation(#T, #OP, &T::OP), true)
