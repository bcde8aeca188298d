/*
 * Runs each frame over one scene and the systems added to it, in a fixed order. A file-wide
 * pointer names the current engine; scene() and engine() dereference it unchecked, so they need a
 * live engine.
 */
#include "engine/runtime/Engine.h"
#include "engine/scene/detail/SceneInternals.h"

namespace eng {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : scene_(std::make_unique<Scene>()), previous_(gCurrent) {
  gCurrent = this;
  time().reset();
}

Engine::~Engine() {
  // Systems are destroyed while the scene still exists and this engine may still be current, so
  // their destructors can reach both.
  systems_.clear();
  scene_.reset();
  if (gCurrent == this) gCurrent = previous_;
}

Engine* Engine::current() { return gCurrent; }

void Engine::settle() {
  for (auto& s : systems_) s->settle();
}

void Engine::tick(double realDelta) {
  Scene& s = *scene_;
  Time& t = time();
  t.beginFrame(realDelta);
  ++frames_;
  for (auto& sys : systems_) sys->beginFrame();

  detail::SceneInternals::runFirstFrames(s);

  // With 0 steps, physics behaviours, simulation and step-waiting routines are all passed over
  // this frame.
  const int steps = t.takeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    t.setInFixedStep(true);
    detail::SceneInternals::runPhysicsStepBehaviours(s);
    for (auto& sys : systems_) sys->physicsStep(t.fixedDelta());
    t.setInFixedStep(false);
    detail::SceneInternals::resumeRoutines(s, WaitKind::PhysicsStep);
  }

  detail::SceneInternals::runFrameBehaviours(s);
  detail::SceneInternals::runTimers(s);
  detail::SceneInternals::resumeRoutines(s, WaitKind::Frame);
  for (auto& sys : systems_) sys->animate(t.delta());
  detail::SceneInternals::runAfterFrameBehaviours(s);
  for (auto& sys : systems_) sys->present();
  detail::SceneInternals::resumeRoutines(s, WaitKind::EndOfFrame);
  detail::SceneInternals::runPendingDestroys(s);
  for (auto& sys : systems_) sys->endFrame();

  if (!afterFrame_.empty()) {
    // Taking the list first lets a callback call afterFrame() without disturbing this loop; its
    // entry runs at the end of the next tick.
    auto pending = std::move(afterFrame_);
    afterFrame_.clear();
    for (auto& fn : pending) fn();
  }
}

void Engine::notifySceneLoaded() {
  for (auto& sys : systems_) sys->sceneLoaded(*scene_);
}

void Engine::notifySceneUnloading() {
  for (auto& sys : systems_) sys->sceneUnloading(*scene_);
}

Scene& scene() { return gCurrent->scene(); }
Engine& engine() { return *gCurrent; }

}  // namespace eng
