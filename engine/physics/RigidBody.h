#pragma once
// A simulated body. The colliders on its object and on descendants without a body of their own
// make up its shape. A dynamic body is moved by the simulation and written back to its transform
// after every physics step; a kinematic one follows its transform and pushes dynamic bodies.
//
// Positions, velocities and forces that are not finite are rejected with a logged error and leave
// the body as it was.
#include <cstdint>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

namespace eng {

namespace detail {
struct BodyRec;
}

/// How addForce / addTorque values are read.
enum class ForceMode {
  Force,           ///< newtons, applied over the next physics step (mass matters)
  Acceleration,    ///< m/s^2, applied over the next physics step (mass ignored)
  Impulse,         ///< newton-seconds, applied at once (mass matters)
  VelocityChange,  ///< m/s, applied at once (mass ignored)
};

/// Collision detection of a moving body.
enum class CollisionDetection {
  Discrete,    ///< tested at the step's end positions only
  Continuous,  ///< swept between steps, so fast bodies do not pass through thin colliders
};

/// Bits of RigidBody::constraints(): motion the simulation may not change.
struct Freeze {
  static constexpr unsigned None = 0;
  static constexpr unsigned PositionX = 1u << 0;
  static constexpr unsigned PositionY = 1u << 1;
  static constexpr unsigned PositionZ = 1u << 2;
  static constexpr unsigned RotationX = 1u << 3;
  static constexpr unsigned RotationY = 1u << 4;
  static constexpr unsigned RotationZ = 1u << 5;
  static constexpr unsigned Position = PositionX | PositionY | PositionZ;
  static constexpr unsigned Rotation = RotationX | RotationY | RotationZ;
  static constexpr unsigned All = Position | Rotation;
};

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  /// Mass in kilograms (kept within [1e-7, 1e9]).
  float mass() const { return mass_; }
  void setMass(float kg);
  /// A kinematic body follows its transform and is not moved by forces or contacts.
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);
  /// Whether the world's gravity pulls the body.
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  /// Linear drag per second: with no other force the speed decays as exp(-drag * t).
  float drag() const { return drag_; }
  void setDrag(float d);
  /// Angular drag per second, read like drag.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  CollisionDetection collisionDetection() const { return detection_; }
  void setCollisionDetection(CollisionDetection d);
  /// Freeze bits (see Freeze).
  unsigned constraints() const { return static_cast<unsigned>(constraints_); }
  void setConstraints(unsigned freezeBits);
  /// Shorthand for freezing or freeing all three rotation axes.
  bool freezeRotation() const { return (constraints() & Freeze::Rotation) == Freeze::Rotation; }
  void setFreezeRotation(bool on);

  /// World position of the body (its object's position).
  Vec3 position() const;
  /// Teleports the body (and its object) to a world position.
  void setPosition(Vec3 p);
  /// World rotation of the body (its object's rotation).
  Quat rotation() const;
  /// Teleports the body (and its object) to a world rotation.
  void setRotation(const Quat& q);
  /// Kinematic move to a world position: contacts on the way push dynamic bodies. On a dynamic
  /// body it is the same as setPosition.
  void movePosition(Vec3 p);
  void moveRotation(const Quat& q);

  /// Linear velocity in m/s (for a kinematic body: its motion over the last step). A kinematic
  /// body without a solid collider and not jointed to a dynamic body reads zero: nothing can
  /// meet it, so the simulation is not handed its moves (a living ragdoll's bones).
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  /// Angular velocity in radians per second about the world axes.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  /// Centre of mass in world space.
  Vec3 worldCenterOfMass() const;

  /// Adds a force through the centre of mass (world space). Ignored while kinematic.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Adds a force at a world point, which also turns the body.
  void addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force);
  /// Adds a torque about the world axes (N*m, or the matching unit of the mode).
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from `center`. The push acts at the point of the body's colliders
  /// closest to the centre, along the line from the centre (lowered by `upwardsModifier`) to that
  /// point, with strength force * (1 - distance / radius); nothing beyond `radius`; a radius of 0
  /// applies the full force at any distance.
  void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// True when the simulation has put the body to sleep (resting).
  bool isSleeping() const;
  /// Wakes a sleeping body.
  void wakeUp();
  /// Puts a moving body to sleep now, as the simulation does with one that has rested a while:
  /// it stops where it is and wakes when something moving touches it, a force or a velocity is
  /// given to it, or wakeUp() is called. Bodies joined to it sleep only if they are put to sleep
  /// too (a joint wakes its sleeping partner). No effect on a kinematic body.
  void sleep();

  /// Creation order of bodies in the process.
  std::uint64_t creationIndex() const { return creationIndex_; }
  /// The physics world's record of this body while it is in a world (module use), else nullptr.
  detail::BodyRec* physicsRecord() const { return rec_; }

  void fields(FieldVisitor& v) override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  CollisionDetection detection_ = CollisionDetection::Discrete;
  int constraints_ = Freeze::None;  // Freeze bits, an int so that cloning copies the field in place
  std::uint64_t creationIndex_;
  detail::BodyRec* rec_ = nullptr;
};

template <>
struct EnumNames<CollisionDetection> {
  static std::vector<std::string_view> names() { return {"Discrete", "Continuous"}; }
};

}  // namespace eng
