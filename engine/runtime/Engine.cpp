#include "engine/runtime/Engine.h"

namespace eng {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : scene_(std::make_unique<Scene>()), previous_(gCurrent) {
  gCurrent = this;
  time().reset();
}

Engine::~Engine() {
  systems_.clear();
  scene_.reset();
  if (gCurrent == this) gCurrent = previous_;
}

Engine* Engine::current() { return gCurrent; }

void Engine::tick(double realDelta) {
  Scene& s = *scene_;
  Time& t = time();
  t.beginFrame(realDelta);
  ++frames_;
  for (auto& sys : systems_) sys->beginFrame();

  s.runFirstFrames();

  const int steps = t.takeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    t.setInFixedStep(true);
    s.runPhysicsStepBehaviours();
    for (auto& sys : systems_) sys->physicsStep(t.fixedDelta());
    t.setInFixedStep(false);
    s.resumeRoutines(WaitKind::PhysicsStep);
  }

  s.runFrameBehaviours();
  s.runTimers();
  s.resumeRoutines(WaitKind::Frame);
  for (auto& sys : systems_) sys->animate(t.delta());
  s.runAfterFrameBehaviours();
  for (auto& sys : systems_) sys->present();
  s.resumeRoutines(WaitKind::EndOfFrame);
  s.runPendingDestroys();
  for (auto& sys : systems_) sys->endFrame();

  if (!afterFrame_.empty()) {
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
