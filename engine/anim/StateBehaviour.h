#pragma once
// A small behaviour attached to one state of an animation controller. Each animator gets its own
// instances, made from the controller file by registered type name:
//
//   class ZombieAttack : public eng::StateBehaviour { ... };
//   ENG_STATE_BEHAVIOUR(ZombieAttack);          // in the .cpp, at namespace scope
//
// Fields declared in fields() are set from the state's entry in the controller file.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/data/Fields.h"

namespace eng {

class Animator;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  /// Designer fields, set from the controller file (any kind but references and event lists).
  virtual void fields(FieldVisitor&) {}
  /// The state started playing (at the start of a transition into it), in the animation update.
  virtual void onStateEnter(Animator&, const AnimatorStateInfo&) {}
  /// Every later animation update while the state plays (also while blending out).
  virtual void onStateUpdate(Animator&, const AnimatorStateInfo&) {}
  /// The state stopped playing (at the end of a transition out of it).
  virtual void onStateExit(Animator&, const AnimatorStateInfo&) {}
};

class StateBehaviourRegistry {
 public:
  static StateBehaviourRegistry& get();

  template <class T>
  void add(std::string name) {
    makers_.insert_or_assign(std::move(name), [] { return std::unique_ptr<StateBehaviour>(new T()); });
  }
  bool has(std::string_view name) const { return makers_.find(name) != makers_.end(); }
  /// A new instance, or nullptr for an unregistered name.
  std::unique_ptr<StateBehaviour> create(std::string_view name) const;

 private:
  std::map<std::string, std::function<std::unique_ptr<StateBehaviour>()>, std::less<>> makers_;
};

}  // namespace eng

#define ENG_SB_CAT_(a, b) a##b
#define ENG_SB_CAT(a, b) ENG_SB_CAT_(a, b)
/// Registers a state behaviour type under its C++ name (namespace scope, in one .cpp).
#define ENG_STATE_BEHAVIOUR(T) \
  static const bool ENG_SB_CAT(eng_state_behaviour_, __COUNTER__) = (::eng::StateBehaviourRegistry::get().add<T>(#T), true)
