#pragma once
// A firearm's spent casings: each shot takes one from a pool and hands it its ejection kick.
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

struct ShellEjector {
  /// Pool the casings come from; empty: the weapon ejects none.
  std::string shellPool;
  /// The ejection port (casings fly out along its right and up).
  eng::Ref<eng::SceneObject> ejectLocation;
  /// Sideways and upward speed of the kick (m/s).
  float ejectSpeed = 2.5f;
  float ejectLift = 1.5f;

  void fields(eng::FieldVisitor& v) {
    v("shellPool", shellPool);
    v("ejectLocation", ejectLocation);
    v("ejectSpeed", ejectSpeed);
    v("ejectLift", ejectLift);
  }
  /// One casing at the port (nothing when the pool is missing or empty).
  void Eject();
};
