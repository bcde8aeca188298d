#pragma once
// The kinematic character capsule: an upright capsule moved only by move(), which sweeps it
// through the world and slides it along walls and floors. On the ground it climbs steps up to
// stepOffset and slopes up to slopeLimit. It is never pushed by the simulation, blocks dynamic
// bodies, and counts as a body for trigger contacts (its own object's behaviours receive them).
// Colliders on its own object and below it never block it.
//
// The capsule stands upright at the object's position + center whatever the object's rotation or
// scale; changing the height keeps the centre where it is.
#include "engine/physics/Collider.h"

namespace eng {

/// Bits returned by CharacterController::move.
struct CollisionFlags {
  static constexpr unsigned None = 0;
  /// Touched something at the side (a wall or a slope too steep to walk).
  static constexpr unsigned Sides = 1u << 0;
  /// Touched something above (a ceiling).
  static constexpr unsigned Above = 1u << 1;
  /// Touched ground below.
  static constexpr unsigned Below = 1u << 2;
};

class CharacterController : public Collider {
 public:
  /// Full height including both caps, metres.
  float height() const { return height_; }
  void setHeight(float h) { height_ = h < 0 ? 0 : h; }
  /// Radius in metres.
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r < 0 ? 0 : r; }
  /// Tallest step the capsule climbs without jumping, metres.
  float stepOffset = 0.3f;
  /// Steepest walkable slope in degrees; steeper ones act as walls.
  float slopeLimit = 45;
  /// Gap kept between the capsule and what it touches, metres; ground this close counts as touched.
  float skinWidth = 0.02f;

  /// Moves by a world displacement (metres) with collision and sliding; returns CollisionFlags.
  /// Called once per frame by the game, after the frame updates. Does nothing while disabled
  /// (the flags and velocity of the last move are kept).
  unsigned move(Vec3 displacement);
  /// True when the last move touched ground below.
  bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
  /// Flags of the last move.
  unsigned collisionFlags() const { return flags_; }
  /// Velocity achieved by the last move: the distance actually moved over the frame time (m/s).
  Vec3 velocity() const { return velocity_; }

  ColliderShape shape() const override;
  ShapePose shapePose() const override;
  Vec3 shapeScale() const override { return Vec3(1); }
  void fields(FieldVisitor& v) override;

 protected:
  bool ridesBodies() const override { return false; }

 private:
  float height_ = 2;
  float radius_ = 0.5f;
  unsigned flags_ = CollisionFlags::None;
  Vec3 velocity_{0};
};

}  // namespace eng
