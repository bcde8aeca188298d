#pragma once
// Builds a procedural skeleton under a character's root object: one scene object per bone, named
// after the bone, each with its limb mesh. Limb meshes come from a factory: by default a mesh
// renderer created through the type registry (the render module's "MeshRenderer", when it is
// loaded); the application may install its own.
#include <functional>

#include "engine/anim/SkeletonDesc.h"

namespace eng {

class SceneObject;
class Transform;

class SkeletonBuilder {
 public:
  /// Puts the limb's mesh on `bone` (called once per bone with a limb).
  using LimbFactory = std::function<void(SceneObject& bone, const LimbShape& shape, const Color& color)>;

  /// Creates the bones of `desc` under `root` and returns the first bone ("Hips"). When `root`
  /// already has a child named like the first bone, nothing is created and that child is returned.
  static Transform& build(SceneObject& root, const SkeletonDesc& desc, const SkeletonStyle& style = {});
  /// Replaces the limb factory; an empty function restores the default.
  static void setLimbFactory(LimbFactory factory);
  /// The default factory: a registered "MeshRenderer" with "mesh", "color", "size" and "center"
  /// set from the shape (no mesh when that type is not registered).
  static void addRegisteredMeshRenderer(SceneObject& bone, const LimbShape& shape, const Color& color);
};

}  // namespace eng
