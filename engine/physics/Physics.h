#pragma once
// Queries on the physics world of the running engine. Every query first brings the world up to
// date with transforms moved since the last step, so it sees this frame's positions.
//
// Masks select layers by the layer of each collider's object (bit n = layer n).
#include <limits>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Types.h"

namespace eng {

class Collider;
class RigidBody;
class SceneObject;

/// One hit of a ray or sweep.
struct RayHit {
  /// The collider hit.
  Collider* collider = nullptr;
  /// The collider's scene object.
  SceneObject* object = nullptr;
  /// The rigid body the collider belongs to, nullptr for static geometry.
  RigidBody* body = nullptr;
  /// Hit point in world space (for a sweep: the contact point).
  Vec3 point{0};
  /// Surface normal at the hit, world space, facing the ray.
  Vec3 normal{0};
  /// Distance from the ray's origin along its direction.
  float distance = 0;
};

namespace physics {

/// Every layer.
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
/// Layer of objects that rays are meant to ignore (masks leave it out by choice, see below).
inline constexpr int kIgnoreRaycastLayer = 2;
/// Every layer except the ignore-raycast layer.
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);
/// A distance meaning "no limit".
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Closest hit along the ray within maxDistance, on the layers of `mask`. Trigger colliders are
/// hit only with hitTriggers. A collider that contains the ray's origin is not reported (rays cast
/// from inside a capsule or a trigger volume see past it). Returns false when nothing is hit.
bool raycast(const Ray& ray, RayHit& out, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
             bool hitTriggers = true);
/// The same with origin and direction (the direction need not be unit length; zero hits nothing).
bool raycast(Vec3 origin, Vec3 direction, RayHit& out, float maxDistance = kInfinity,
             LayerMask mask = kAllLayers, bool hitTriggers = true);
/// Every collider the ray hits (one hit each), nearest first; ties in creation order.
std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                               bool hitTriggers = true);
/// The same hits written into `out` (its storage reused: a query made every step allocates nothing).
void raycastAll(const Ray& ray, std::vector<RayHit>& out, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                bool hitTriggers = true);
/// Colliders touching or inside the sphere, in creation order of the colliders.
std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                     bool hitTriggers = true);
/// The same colliders written into `out` (its storage reused: a sensor's query every step
/// allocates nothing).
void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask = kAllLayers,
                   bool hitTriggers = true);
/// First collider hit by a sphere of `radius` swept along the ray. Colliders already touching the
/// sphere at its start are not reported.
bool sphereCast(const Ray& ray, float radius, RayHit& out, float maxDistance = kInfinity,
                LayerMask mask = kAllLayers, bool hitTriggers = true);

/// Gravity of the running world in m/s^2 ((0, -9.81, 0) unless changed).
Vec3 gravity();
/// Changes the running world's gravity (m/s^2).
void setGravity(Vec3 g);

}  // namespace physics
}  // namespace eng
