#pragma once
// Base of the joints that tie the rigid body on the joint's object to another body (or to the
// world when no body is connected). A joint holds the two bodies in the pose they had relative to
// each other when it came into the world, within the limits of its kind; one that keeps a rest pose
// (a ragdoll's bones: the pose they were authored in) holds them in that pose instead, so bodies let
// go in any pose fall back towards it. Settings are read at
// every physics step, so changes take effect at the next one; a joint between two bodies that
// take no part in the simulation (kinematic, without a solid collider, as a living ragdoll's
// bones) is read again once a body joins, leaves or is rebuilt.
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

namespace detail {
struct JointRec;
}

class Joint : public Component {
 public:
  Joint() = default;
  ~Joint() override;

  /// The other body; empty ties the joint's body to a fixed point in the world.
  Ref<RigidBody> connectedBody;
  /// Anchor point in the joint object's local space.
  Vec3 anchor{0};
  /// Whether the two joined bodies still collide with each other.
  bool enableCollision = false;
  /// Keep the pose the object has relative to the connected body's object when its fields are
  /// filled (loaded or cloned) as the pose the limits are measured from.
  bool limitsFromRestPose = false;

  /// Takes the object's pose relative to the connected body's object as it is now as the rest
  /// pose (false when no body is connected).
  bool keepRestPose();
  /// The rest pose kept, as the object's transform in the connected body object's space; null
  /// when none is kept.
  const Mat4* restPose() const { return hasRest_ ? &rest_ : nullptr; }

  /// The body on the joint's own object, or nullptr (a joint needs one to act).
  RigidBody* body() const;

  void fields(FieldVisitor& v) override;
  void onLoaded() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 protected:
  /// The kind's settings as numbers; the world rebuilds the joint when they change.
  virtual void settingsKey(std::vector<float>& out) const;

 private:
  friend class PhysicsWorld;
  detail::JointRec* rec_ = nullptr;
  bool hasRest_ = false;
  Mat4 rest_{1};
};

}  // namespace eng
