#pragma once
// Base of the joints that tie the rigid body on the joint's object to another body (or to the
// world when no body is connected). A joint holds the two bodies in the pose they had relative to
// each other when it came into the world, within the limits of its kind. Settings are read at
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

  /// The body on the joint's own object, or nullptr (a joint needs one to act).
  RigidBody* body() const;

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 protected:
  /// The kind's settings as numbers; the world rebuilds the joint when they change.
  virtual void settingsKey(std::vector<float>& out) const;

 private:
  friend class PhysicsWorld;
  detail::JointRec* rec_ = nullptr;
};

}  // namespace eng
