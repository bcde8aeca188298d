#pragma once
// What a solid contact reports to Behaviour::onCollisionEnter.
#include "engine/core/Types.h"

namespace eng {

class Collider;
class RigidBody;
class SceneObject;

struct Collision {
  /// The other side's collider.
  Collider* collider = nullptr;
  /// The other side's rigid body, nullptr for static geometry.
  RigidBody* body = nullptr;
  /// The other side's scene object (the collider's object).
  SceneObject* object = nullptr;
  /// This side's collider that was touched (one of several on a compound body).
  Collider* thisCollider = nullptr;
  /// A contact point in world space.
  Vec3 point{0};
  /// Contact normal in world space, pointing from the other side towards this side.
  Vec3 normal{0, 1, 0};
  /// Velocity of this side relative to the other at the first touch (m/s).
  Vec3 relativeVelocity{0};
};

}  // namespace eng
