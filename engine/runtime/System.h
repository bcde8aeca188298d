#pragma once
// An engine module that takes part in the frame loop (physics, animation, audio, rendering, input).
#include <string_view>

namespace eng {

class Scene;

class System {
 public:
  virtual ~System() = default;
  virtual std::string_view systemName() const = 0;
  /// Start of a frame, before anything else (input polling).
  virtual void beginFrame() {}
  /// One simulation step of `dt` seconds, after the physics-step behaviours; contact callbacks here.
  virtual void physicsStep(float /*dt*/) {}
  /// After the frame updates, timed calls and routines: animation and root motion.
  virtual void animate(float /*dt*/) {}
  /// After the after-frame updates: audio mixing, rendering.
  virtual void present() {}
  /// End of the frame, after deferred destruction.
  virtual void endFrame() {}
  /// Between frames, before code outside the frame reads the scene: finishes what present left
  /// to such readers (the widgets' layout when nothing draws).
  virtual void settle() {}
  /// A scene finished loading (navigation bake, etc.).
  virtual void sceneLoaded(Scene&) {}
  /// The scene is about to be cleared for a load.
  virtual void sceneUnloading(Scene&) {}
};

}  // namespace eng
