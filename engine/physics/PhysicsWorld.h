#pragma once
// The physics world: the engine system that owns the simulation. The app and the test kit add it
// with engine.addSystem<PhysicsWorld>(). Each engine physics step runs exactly one simulation step
// of the fixed delta (no sub-steps), after the physics-step behaviours:
//  1. transforms moved and shapes resized since the last step are taken into the simulation,
//  2. the simulation finds contacts and trigger overlaps at those poses, then moves the bodies;
//     dynamic bodies are written back to their transforms,
//  3. contacts are reported: collision enters, then trigger exits, enters and stays, each in the
//     creation order of the colliders involved.
//
// Contact rules:
//  - Two colliders interact only when the project's layer matrix lets their layers collide.
//  - A trigger pair reports only when at least one side belongs to a rigid body or is a character
//    capsule; colliders of the same body never report against each other; a sphere of radius 0
//    touches nothing.
//  - Messages go to every behaviour (enabled or not) on the collider's object and on the object of
//    the body it belongs to, if those objects are active and not being destroyed.
//  - A collider that is disabled or deactivated, or that stops touching because it was resized or
//    moved, sends onTriggerExit at the next physics step. A collider that is destroyed while
//    touching sends onTriggerExit to the other side at once, during the destruction at the end of
//    the frame.
//  - onCollisionEnter is sent once when two solid colliders start touching, at least one of them
//    on a dynamic body.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/System.h"

namespace eng {

class Collider;
class RigidBody;
class Joint;
class CharacterController;
namespace detail {
struct PhysicsWorldInternals;
}

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The most recently created world that is still alive, or nullptr.
  static PhysicsWorld* current();

  std::string_view systemName() const override { return "physics"; }
  void physicsStep(float dt) override;
  void sceneUnloading(Scene&) override;

  /// Gravity in m/s^2, (0, -9.81, 0) by default.
  Vec3 gravity() const;
  /// Changes gravity for every body, waking sleeping ones.
  void setGravity(Vec3 g);
  /// Takes transforms moved since the last sync into the simulation (queries call it themselves).
  void syncTransforms();
  /// Number of simulation steps run so far.
  std::uint64_t stepCount() const;

  /// The queries of Physics.h on this world (game code calls the eng::physics functions).
  bool raycast(const Ray& ray, RayHit& out, float maxDistance, LayerMask mask, bool hitTriggers);
  std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers);
  void raycastAll(const Ray& ray, std::vector<RayHit>& out, float maxDistance, LayerMask mask, bool hitTriggers);
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask, bool hitTriggers);
  void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask, bool hitTriggers);
  bool sphereCast(const Ray& ray, float radius, RayHit& out, float maxDistance, LayerMask mask,
                  bool hitTriggers);

  /// The simulation's state (engine/physics/detail/WorldImpl.h).
  struct Impl;

 private:
  friend struct detail::PhysicsWorldInternals;
  std::unique_ptr<Impl> impl_;
  PhysicsWorld* previous_ = nullptr;
};

/// Registers the physics component types with the type registry (idempotent).
void registerPhysicsTypes();

}  // namespace eng
