#pragma once
// A kind of component that keeps every live instance in one list, for code that asks for all of a
// kind every frame (a bot's senses, a HUD marker list): reading the list costs what the kind has,
// where Scene::findObjectsOfType walks every object of the scene.
//
//   class Weapon_Pickup : public eng::Behaviour, public eng::Listed<Weapon_Pickup> { ... };
//   eng::Listed<Weapon_Pickup>::inScene(scene, pickups);
#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace eng {

class Scene;

template <class T>
class Listed {
 public:
  /// Every live T of every scene in the order they were made: templates, inactive ones and ones
  /// whose destroy was requested included.
  static const std::vector<T*>& all() { return list(); }

  /// The T's of `scene` that are active in the hierarchy and not being destroyed, in the order they
  /// were made (not hierarchy order), written over `out`.
  static void inScene(const Scene& scene, std::vector<T*>& out) {
    out.clear();
    for (T* t : list()) {
      const SceneObject& o = t->object();
      if (&o.scene() == &scene && o.activeInHierarchy() && !o.destroyRequested() && !t->destroyRequested())
        out.push_back(t);
    }
  }

 protected:
  Listed() { list().push_back(static_cast<T*>(this)); }
  Listed(const Listed&) : Listed() {}
  Listed& operator=(const Listed&) { return *this; }
  ~Listed() {
    auto& l = list();
    l.erase(std::find(l.begin(), l.end(), static_cast<T*>(this)));
  }

 private:
  // One list per kind for the whole process (the game library and the executable share it: a
  // static of an inline template function has one instance across shared libraries). Never freed,
  // so components that outlive the statics at exit can still leave it.
  static std::vector<T*>& list() {
    static auto* items = new std::vector<T*>;
    return *items;
  }
};

}  // namespace eng
