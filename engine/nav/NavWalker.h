#pragma once
// The ready-made walker: each frame it sends the NavMeshAgent on the same object to its target
// and moves the character along the agent's desired velocity.
//
// The agent's desired speed is read as a drive amount (0..1, like an animation's forward blend),
// not as metres per second: agents driven this way are often given tiny speeds such as 0.01 and
// 0.3 to pick a walk or a run. The character itself moves at moveSpeed in the desired direction,
// or by the root motion handed in with applyRootMotion when an animation drives it, through the
// object's CharacterController when it has one.
#include "engine/core/Types.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {

class NavMeshAgent;

class NavWalker : public Behaviour {
 public:
  /// What the character walks to; empty: it stands still.
  Ref<Transform> target;
  /// Pace of the character when no root motion is handed in (m/s).
  float moveSpeed = 1.5f;
  /// Turn rate towards the walking direction (degrees/s).
  float turnSpeed = 360.0f;

  /// Drive amount of the last frame, 0 (standing) to 1, for the character's animation.
  float driveAmount() const { return drive_; }
  /// Heading error of the last frame (degrees, positive to the right).
  float turnAmount() const { return turn_; }
  /// Moves the character by its animation's displacement for this frame (world, m), from the
  /// animation's root-motion moment. From the first call on, moveSpeed is no longer used.
  void applyRootMotion(Vec3 delta);

  void fields(FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;

 private:
  NavMeshAgent* agent();
  void move(Vec3 delta);
  Ref<NavMeshAgent> agent_;
  bool rootMotionDriven_ = false;
  float drive_ = 0;
  float turn_ = 0;
};

}  // namespace eng
