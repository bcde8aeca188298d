#pragma once
// One named pool of ready-made projectiles: the template and how many copies to make at start.
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

class Pool {
 public:
  /// The pool's name, its key in the pooler.
  std::string ProjectileName;
  eng::Ref<eng::SceneObject> ProjectilePrefab;
  int PoolSize = 0;

  void fields(eng::FieldVisitor& v) {
    v("ProjectileName", ProjectileName);
    v("ProjectilePrefab", ProjectilePrefab);
    v("PoolSize", PoolSize);
  }
};
