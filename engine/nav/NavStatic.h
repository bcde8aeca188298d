#pragma once
// Marks an object and its descendants as level geometry for the navigation bake: their colliders
// become walkable floor, or (walkable = false) obstructions that carve the mesh. A NavStatic on a
// descendant takes over for its own subtree.
#include "engine/scene/Component.h"

namespace eng {

class NavStatic : public Component {
 public:
  /// Floors and ramps: true; crates, walls that must stay clear of the mesh: false.
  bool walkable = true;

  void fields(FieldVisitor& v) override;
};

}  // namespace eng
