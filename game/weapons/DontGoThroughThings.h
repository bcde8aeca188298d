#pragma once
// Keeps a fast body from passing through thin colliders between physics steps: when it moved
// farther than its own smallest half size in one step, a ray along the move finds what it skipped
// and the body is put back just in front of that surface.
#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

class DontGoThroughThings : public eng::Behaviour {
 public:
  /// Kept for designers; nothing reads it.
  bool sendTriggerMessage = false;
  /// What the guard tests against.
  eng::LayerMask layerMask = eng::physics::kAllLayers;
  /// Fraction of the smallest half size left as a gap in front of the surface.
  float skinWidth = 0.1f;
  float minimumExtent = 0;
  float partialExtent = 0;
  float sqrMinimumExtent = 0;
  eng::Vec3 previousPosition{0};
  eng::Ref<eng::RigidBody> myRigidbody;
  eng::Ref<eng::Collider> myCollider;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onEnabled() override;
  void onPhysicsStep() override;
};
