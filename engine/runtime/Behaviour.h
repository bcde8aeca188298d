#pragma once
// A component of the game's own kind: the engine calls its moments, and it owns timed calls and
// stepped routines.
//
// Rules: disabling a behaviour stops its frame, after-frame and physics-step calls, not its timed
// calls or routines; deactivating its object stops its routines, not its timed calls; destroying
// it stops both.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace eng {

class Collider;
struct Collision;

/// Identifies a timed call; 0 means none.
struct TimerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TimerId&) const = default;
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Frame moments (only while enabled and active in the scene). A behaviour that does not
  // override one of the three repeating ones is not called for it again once the default has run
  // (the scene passes over it without reading it), so an override never calls the default.
  /// Once, before the first frame update in which it is active and enabled.
  virtual void onFirstFrame() {}
  /// Every frame.
  virtual void onFrame() { defaultMomentRan_ = true; }
  /// Every frame after all frame updates and the animation update.
  virtual void onAfterFrame() { defaultMomentRan_ = true; }
  /// Every physics step (fixed 0.02 s of game time).
  virtual void onPhysicsStep() { defaultMomentRan_ = true; }
  // Contacts (sent to the collider's object and to its body's object).
  virtual void onTriggerEnter(Collider&) {}
  /// Every physics step while a trigger overlap lasts. A behaviour that does not override it is
  /// not called again once the default has run (the physics world skips it).
  virtual void onTriggerStay(Collider&) { stayNotOverridden_ = true; }
  /// False once the default onTriggerStay has run: the behaviour has nothing to do with stays.
  bool hearsTriggerStay() const { return !stayNotOverridden_; }
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  // Animation moments (from an animation controller on the same object).
  /// Replaces the application of root motion when the behaviour overrides it (once per physics
  /// step, after the step's simulation; time().delta() is the step).
  virtual void onRootMotion() { rootMotionNotOverridden_ = true; }
  /// Calls onRootMotion; true when an override handled it (the animation controller then does
  /// not apply the root motion itself).
  bool dispatchRootMotion() {
    rootMotionNotOverridden_ = false;
    onRootMotion();
    return !rootMotionNotOverridden_;
  }
  /// Inverse-kinematics pass of one controller layer (once per frame, after the pose).
  virtual void onIK(int /*layer*/) {}

  // Timed calls on scaled game time. They survive deactivation and disabling, die with the behaviour.
  /// Calls fn once after `delay` seconds.
  TimerId invoke(std::string name, double delay, std::function<void()> fn);
  /// Calls fn after `first` seconds and then every `period` seconds.
  TimerId invokeRepeating(std::string name, double first, double period, std::function<void()> fn);
  void cancelInvoke(std::string_view name);
  void cancelInvoke(TimerId id);
  void cancelAllInvokes();
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;

  // Stepped routines. They stop when the object is deactivated or destroyed, not when disabled.
  /// Starts r on this behaviour and runs it up to its first wait. On an inactive object nothing
  /// runs and an empty id is returned.
  RoutineId startRoutine(Routine r, std::string name = {});
  void stopRoutine(RoutineId id);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRunning(RoutineId id) const;
  bool isRunning(std::string_view name) const;

 private:
  friend class Scene;
  bool started_ = false;
  bool startPending_ = false;
  std::size_t slot_ = static_cast<std::size_t>(-1);
  /// Registration order in its scene; orders the live behaviours as the registration list does.
  std::uint64_t seq_ = 0;
  bool rootMotionNotOverridden_ = false;
  bool stayNotOverridden_ = false;
  /// Set by the default of a repeating frame moment; the scene reads it after each call.
  inline static bool defaultMomentRan_ = false;
};

}  // namespace eng
