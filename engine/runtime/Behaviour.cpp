/*
 * Hands timed calls and stepped routines to the behaviour's scene and keeps no list here. The
 * behaviour passes itself as owner, so calls by name, or for all, reach only its own entries,
 * while cancelling, stopping or asking by id passes the id alone.
 */
#include "engine/runtime/Behaviour.h"

#include "engine/scene/Scene.h"

namespace eng {

Behaviour::~Behaviour() = default;

TimerId Behaviour::invoke(std::string name, double delay, std::function<void()> fn) {
  // Period 0 with the repeat flag false makes this a single call.
  return scene().addTimer(*this, std::move(name), delay, 0, false, std::move(fn));
}

TimerId Behaviour::invokeRepeating(std::string name, double first, double period, std::function<void()> fn) {
  return scene().addTimer(*this, std::move(name), first, period, true, std::move(fn));
}

void Behaviour::cancelInvoke(std::string_view name) { scene().cancelTimers(*this, name); }
void Behaviour::cancelInvoke(TimerId id) { scene().cancelTimer(id); }
void Behaviour::cancelAllInvokes() { scene().cancelTimers(*this); }
bool Behaviour::isInvoking(std::string_view name) const { return scene().hasTimer(*this, name); }
bool Behaviour::isInvoking() const { return scene().hasTimer(*this); }

// A Routine cannot be copied, so its coroutine handle is moved on to the scene.
RoutineId Behaviour::startRoutine(Routine r, std::string name) { return scene().startRoutine(*this, std::move(r), std::move(name)); }
void Behaviour::stopRoutine(RoutineId id) { scene().stopRoutine(id); }
void Behaviour::stopRoutine(std::string_view name) { scene().stopRoutines(*this, name); }
void Behaviour::stopAllRoutines() { scene().stopRoutines(*this); }
bool Behaviour::isRunning(RoutineId id) const { return scene().routineRunning(id); }
bool Behaviour::isRunning(std::string_view name) const { return scene().routineRunning(*this, name); }

}  // namespace eng
