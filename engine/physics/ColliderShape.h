#pragma once
// Plain descriptions of collider geometry: the local shape a collider declares, and the same shape
// resolved into world space (position, rotation and scale of its object applied).
#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Types.h"

namespace eng {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

/// A collider's geometry in its object's local space.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  /// Offset of the shape from the object's origin (local units).
  Vec3 center{0};
  /// Box: full size on each local axis.
  Vec3 size{1};
  /// Sphere and capsule radius.
  float radius = 0.5f;
  /// Capsule: full height including both caps.
  float height = 2;
  /// Capsule: local axis of its length, 0 = x, 1 = y, 2 = z.
  int axis = 1;
  /// Mesh: triangles in local space, three points each; owned by the collider.
  const std::vector<Vec3>* triangles = nullptr;
  /// Mesh: changes whenever the triangle list changes.
  std::uint64_t meshVersion = 0;
};

/// Position, rotation and scale a shape is placed with.
struct ShapePose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
};

/// A collider's geometry in world space. Spheres and capsules stay round under non-uniform
/// scale: their radius takes the largest scale of the axes across them.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  /// Centre of the shape in world space.
  Vec3 center{0};
  /// Orientation of the shape's local axes.
  Quat rotation{1, 0, 0, 0};
  /// Box: half size along its rotated axes.
  Vec3 halfExtents{0};
  /// Sphere and capsule radius (world units).
  float radius = 0;
  /// Capsule: half the length of the core segment between the cap centres.
  float halfSegment = 0;
  /// Capsule: world direction of its length (unit).
  Vec3 axisDir{0, 1, 0};
  /// Mesh: local triangles and the matrix that takes them to world space.
  const std::vector<Vec3>* triangles = nullptr;
  Mat4 meshToWorld{1};

  /// Resolves a local shape with the pose of its object.
  static WorldShape resolve(const ColliderShape& shape, const ShapePose& pose);
  /// Axis-aligned box around the shape.
  Bounds bounds() const;
  /// Closest point of the solid shape to p (p itself when inside); meshes use their surface.
  Vec3 closestPoint(Vec3 p) const;
  /// True when p lies inside or on the solid shape (never for meshes, which have no inside).
  bool contains(Vec3 p) const;
  /// Appends the surface as triangles, three points each.
  void appendTriangles(std::vector<Vec3>& out) const;
  /// Volume in cubic world units (0 for meshes).
  float volume() const;
};

}  // namespace eng
