#pragma once
// An entity of the scene: name, tag, layer, active flag, a transform and attached components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace eng {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;
  /// Free string; "Untagged" by default.
  std::string tag = "Untagged";

  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  /// Sets the layer of this object and every descendant.
  void setLayerRecursive(int layer);
  bool compareTag(std::string_view t) const { return tag == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  /// Own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active in itself and in all its ancestors.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switches the own flag; wakes, enables or disables components as needed, children included.
  void setActive(bool on);
  /// True once destroy was requested (it still answers until the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

  // Components.
  template <class T, class... A>
  T& addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  /// Attaches an already built component (wakes it if the object is active).
  Component& attach(std::unique_ptr<Component> c);

  /// First T on this object (not one whose destroy was requested). Answers come from a small
  /// per-object cache by type, dropped whenever the component list or a destroy request changes,
  /// so repeated lookups cost a few pointer compares instead of a cast per component.
  template <class T>
  T* getComponent() const {
    const void* key = typeKey<T>();
    for (const TypeHit& h : typeCache_)
      if (h.key == key) return static_cast<T*>(h.found);
    T* found = nullptr;
    for (auto& c : components_)
      if (!c->destroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) {
          found = t;
          break;
        }
    if (typeCache_.empty()) typeCache_.reserve(kTypeCacheRoom);
    typeCache_.push_back({key, const_cast<std::remove_const_t<T>*>(found)});
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    return componentsOfType<T>();
  }
  /// Every T on this object (not those whose destroy was requested), kept in the typed cache: no
  /// copy and no cast per call. The list lives until the object's components change, so copy it
  /// before calling code that may add or destroy components.
  template <class T>
  const std::vector<T*>& componentsOfType() const {
    const void* key = typeKey<T>();
    for (const TypeList& l : listCache_)
      if (l.key == key) return l.list ? static_cast<const ListOf<T>&>(*l.list).items : noneOf<T>();
    // An object without any T (most of them, for most types asked) keeps no list of its own.
    std::unique_ptr<ListOf<T>> list;
    for (auto& c : components_)
      if (!c->destroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) {
          if (!list) list = std::make_unique<ListOf<T>>();
          list->items.push_back(t);
        }
    const std::vector<T*>& items = list ? list->items : noneOf<T>();
    if (listCache_.empty()) listCache_.reserve(kTypeCacheRoom);
    listCache_.push_back({key, std::move(list)});
    return items;
  }
  /// First T on this object or its descendants, depth first in child order; inactive
  /// descendants are skipped unless includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visitTree(includeInactive, [&](const SceneObject& o) {
      if (!found) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  /// Every T at or below this object in hierarchy order (inactive ones included by default).
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = true) const {
    std::vector<T*> out;
    visitTree(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.componentsOfType<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// First T on this object or its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->object().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Ref<SceneObject> ref() { return Ref<SceneObject>(this); }
  const LifeToken& lifeToken() const { return life_; }
  /// Counts objects destroyed in the process (their refs read empty from then on); lets a holder
  /// of many pointers below a living object check them again only after some object went.
  static std::uint64_t destroyedCount() { return destroyedCount_; }

  /// Calls f on this object and its descendants depth first; f returns false to stop.
  template <class F>
  bool visitTree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    for (Transform* c : transform_.children())
      if (!c->object().visitTree(includeInactive, f)) return false;
    return true;
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  void refreshActive(bool parentActive);
  void deliverState(Component& c);
  /// Drops the typed lookup cache; called whenever components_ or a destroy request changes.
  void forgetTypes() const {
    typeCache_.clear();
    listCache_.clear();
  }

  // One address per component type, the key of the typed lookup cache. Should a type get two
  // addresses (one per shared library), the cache merely holds two entries for it.
  template <class T>
  static const void* typeKey() {
    static const char key = 0;
    return &key;
  }
  struct TypeHit {
    const void* key;
    void* found;  // a T*, or nullptr when the object has none
  };
  struct ListBase {
    virtual ~ListBase() = default;
  };
  template <class T>
  struct ListOf : ListBase {
    std::vector<T*> items;
  };
  struct TypeList {
    const void* key;
    std::unique_ptr<ListBase> list;  // null when the object has no T
  };
  template <class T>
  static const std::vector<T*>& noneOf() {
    static const std::vector<T*> none;
    return none;
  }
  // Entries a typed cache makes room for at once: most objects are asked for a few types.
  static constexpr std::size_t kTypeCacheRoom = 4;

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<TypeHit> typeCache_;
  mutable std::vector<TypeList> listCache_;
  LifeToken life_ = std::make_shared<int>(0);
  inline static std::uint64_t destroyedCount_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool persistent_ = false;
  bool templateStore_ = false;
  /// A behaviour of this object has started a routine at some time: only then can deactivating or
  /// destroying the object have routines to stop.
  bool hadRoutines_ = false;
};

}  // namespace eng
