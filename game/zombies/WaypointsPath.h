#pragma once
// A patrol path: the points in visiting order. When it wakes, every object of its hierarchy
// becomes a "Destination" sphere that ends a zombie's walk (the path's root excepted).
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class WaypointsPath : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> waypoints;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
};
