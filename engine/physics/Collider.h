#pragma once
// Base of every collision shape attached to a scene object.
//
// A collider belongs to the nearest rigid body at or above its object (compound bodies); without
// one it is static. A trigger collider never blocks: it reports overlaps as trigger messages.
// Colliders take part while they are enabled and their object is active in the scene.
#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace eng {

class RigidBody;
namespace detail {
struct ColliderRec;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// True for a trigger volume (reports enter / stay / exit, never blocks).
  bool isTrigger() const { return isTrigger_; }
  /// Switches between trigger and solid; takes effect at the next query or step.
  void setTrigger(bool on) { isTrigger_ = on; }
  /// Offset of the shape from the object's origin, in local units.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) { center_ = c; }

  /// World-space axis-aligned box around the shape.
  Bounds bounds() const;
  /// The rigid body this collider moves with (nearest live one at or above its object), or nullptr.
  RigidBody* attachedBody() const;
  /// The collider's surface in world space, three points per triangle (navigation bakes from it).
  virtual void appendWorldTriangles(std::vector<Vec3>& out) const;
  /// The geometry in local space.
  virtual ColliderShape shape() const = 0;
  /// Where the local shape sits in the world (the object's transform by default).
  virtual ShapePose shapePose() const;
  /// The scale part of shapePose() alone (cheaper: no world position or rotation).
  virtual Vec3 shapeScale() const;
  /// The geometry in world space.
  WorldShape worldShape() const { return WorldShape::resolve(shape(), shapePose()); }
  /// Closest point of the shape to a world point (the point itself when inside).
  Vec3 closestPoint(Vec3 p) const { return worldShape().closestPoint(p); }
  /// True when the world point is inside or on the shape.
  bool contains(Vec3 p) const { return worldShape().contains(p); }
  /// True when the shape currently has no extent and therefore touches nothing (radius 0 sphere).
  virtual bool isEmpty() const { return false; }

  /// Creation order of colliders in the process; queries list colliders in this order.
  std::uint64_t creationIndex() const { return creationIndex_; }
  /// The physics world's record of this collider while it is in a world (module use), else nullptr.
  detail::ColliderRec* physicsRecord() const { return rec_; }

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 protected:
  /// Tells the world that the triangle list of a mesh changed.
  void meshChanged() { ++meshVersion_; }
  std::uint64_t meshVersion() const { return meshVersion_; }
  /// A collider that moves itself (the character capsule) never rides a rigid body.
  virtual bool ridesBodies() const { return true; }

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vec3 center_{0};
  std::uint64_t creationIndex_;
  std::uint64_t meshVersion_ = 0;
  detail::ColliderRec* rec_ = nullptr;
};

}  // namespace eng
