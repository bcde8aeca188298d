/*
 * Enters the physics component classes in the type registry, each under its class name as a
 * string. The call runs once while the module loads and again from every PhysicsWorld constructor,
 * so repeated adds of the same type have to be harmless.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

void registerPhysicsTypes() {
  TypeRegistry& r = TypeRegistry::get();
  r.add<Collider>("Collider");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<MeshCollider>("MeshCollider");
  r.add<CharacterController>("CharacterController");
  r.add<RigidBody>("RigidBody");
  r.add<Joint>("Joint");
  r.add<ConfigurableJoint>("ConfigurableJoint");
  r.add<ConeTwistJoint>("ConeTwistJoint");
}

namespace {
// The module is a shared library, so this runs when it loads.
const bool gRegistered = (registerPhysicsTypes(), true);
}  // namespace

}  // namespace eng
