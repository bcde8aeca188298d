#pragma once
// The module's components reach their world's state through this; the world's public interface
// does not expose it. Only engine modules (and the engine's tests) include it.
#include "engine/physics/PhysicsWorld.h"

namespace eng::detail {

struct PhysicsWorldInternals {
  static PhysicsWorld::Impl& impl(PhysicsWorld& w) { return *w.impl_; }
  /// Holds the world as if in the middle of its simulation, where bodies may not join or leave
  /// (the engine's tests of that rule; nothing else calls it).
  static void holdSimulating(PhysicsWorld& w, bool on);
  /// Rigid bodies in the simulation now (a parked one is not).
  static int simulatedBodies(PhysicsWorld& w);
};

}  // namespace eng::detail
