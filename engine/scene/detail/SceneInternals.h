#pragma once
// The scene's entry points for the engine itself: objects and components joining and leaving it,
// the frame loop's dispatch, routines awaiting routines, and the data module's hooks. Only engine
// modules include this; game code works through Scene's public interface.
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/scene/Scene.h"

namespace eng::detail {

struct SceneInternals {
  // Frame dispatch (Engine::tick).
  static void runFirstFrames(Scene& s) { s.runFirstFrames(); }
  static void runPhysicsStepBehaviours(Scene& s) { s.runPhysicsStepBehaviours(); }
  static void runFrameBehaviours(Scene& s) { s.runFrameBehaviours(); }
  static void runAfterFrameBehaviours(Scene& s) { s.runAfterFrameBehaviours(); }
  static void runTimers(Scene& s) { s.runTimers(); }
  static void resumeRoutines(Scene& s, WaitKind kind) { s.resumeRoutines(kind); }
  static void runPendingDestroys(Scene& s) { s.runPendingDestroys(); }

  /// A routine awaiting another one (same owner); the parent resumes when the child ends.
  static std::shared_ptr<RoutineState> startChildRoutine(Scene& s, RoutineState& parent, Routine r) {
    return s.startChildRoutine(parent, std::move(r));
  }

  // Objects, transforms and components.
  static void scheduleFirstFrame(Scene& s, Behaviour& b) { s.scheduleFirstFrame(b); }
  static void setBehaviourLive(Scene& s, Behaviour& b, bool live) { s.setBehaviourLive(b, live); }
  static void registerComponent(Scene& s, Component& c) { s.registerComponent(c); }
  static void addRoot(Scene& s, SceneObject& o) { s.addRoot(o); }
  static void removeRoot(Scene& s, SceneObject& o) { s.removeRoot(o); }

  // The data module's hooks.
  static void setDefaultHooks(void (*install)(Scene&)) { Scene::setDefaultHooks(install); }
  static auto& copyFields(Scene& s) { return s.copyFields; }
  static auto& remapRefs(Scene& s) { return s.remapRefs; }
  static auto& templateLoader(Scene& s) { return s.templateLoader; }
};

}  // namespace eng::detail
