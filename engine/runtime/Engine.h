#pragma once
// The frame loop. One frame, in order:
//  1. systems' beginFrame (input)            2. pending first-frame calls
//  3. physics steps: physics-step behaviours -> simulation and contacts -> routines waiting a step
//  4. frame behaviours                       5. timed calls due, then routines (frame/seconds/condition)
//  6. systems' animate (root motion, IK)     7. after-frame behaviours
//  8. systems' present (render, audio)       9. routines waiting for the end of the frame
// 10. deferred destruction                  11. a scene load requested during the frame
// Between frames, settle() before reading the scene from outside the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/runtime/System.h"
#include "engine/scene/Scene.h"

namespace eng {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this process (the most recently constructed one that is still alive).
  static Engine* current();

  Scene& scene() { return *scene_; }
  Time& clock() { return time(); }

  /// Runs one frame of `realDelta` seconds of real time.
  void tick(double realDelta);
  /// Number of frames run.
  std::uint64_t frames() const { return frames_; }
  /// Lets every system settle (System::settle): call between frames before reading the scene
  /// from outside the frame (a bot reading buttons, a pose hash, a test's checks).
  void settle();

  /// Adds a module; the engine owns it. Systems run in the order added.
  template <class T, class... A>
  T& addSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& r = *s;
    systems_.push_back(std::move(s));
    return r;
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  /// Runs `fn` after the current frame (or at the start of the next tick when called between frames).
  void afterFrame(std::function<void()> fn) { afterFrame_.push_back(std::move(fn)); }
  void notifySceneLoaded();
  void notifySceneUnloading();

  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::function<void()>> afterFrame_;
  std::uint64_t frames_ = 0;
  bool quit_ = false;
  Engine* previous_ = nullptr;
};

/// Shorthands for game code: the current engine's scene.
Scene& scene();
Engine& engine();

}  // namespace eng
