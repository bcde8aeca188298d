/*
 * Turns each co_await of a routine into a record in its RoutineState: the kind of wait, the frame
 * it began and what ends it. The coroutine then suspends, and the scene resumes it later.
 */
#include "engine/runtime/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/SceneInternals.h"

namespace eng {

namespace {
void setWait(RoutineState* st, WaitKind k) {
  if (!st) return;
  st->wait = k;
  st->waitFrame = time().frame();
}
}  // namespace

// Rethrows to learn the exception's type. Returning normally takes the coroutine to its final
// suspend, so the error goes no further.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::errorf("routine \"{}\" stopped by an exception: {}", state ? state->name : "", e.what());
  } catch (...) {
    log::errorf("routine \"{}\" stopped by an unknown exception", state ? state->name : "");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrameWait) {
  setWait(state, WaitKind::Frame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(SecondsWait w) {
  setWait(state, w.unscaled ? WaitKind::SecondsUnscaled : WaitKind::Seconds);
  // Awaiting seconds(0.5) at 12.0 gives due 12.5, to be compared with the same clock, scaled or
  // unscaled.
  if (state) state->due = (w.unscaled ? time().unscaledNow() : time().now()) + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrameWait) {
  setWait(state, WaitKind::EndOfFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(PhysicsStepWait) {
  setWait(state, WaitKind::PhysicsStep);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(ConditionWait w) {
  setWait(state, WaitKind::Condition);
  if (state) state->pred = std::move(w.pred);
  return {};
}

Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine child) {
  if (!state || !state->owner || !child.valid()) return {true};
  auto childState = detail::SceneInternals::startChildRoutine(state->owner->scene(), *state, std::move(child));
  // The child has already run to its first wait. If it ended there, true lets the parent go on
  // without suspending, since no later end would wake it.
  if (!childState || childState->finished || childState->stopped) return {true};
  setWait(state, WaitKind::Child);
  state->child = childState;
  return {false};
}

}  // namespace eng
