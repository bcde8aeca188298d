/*
 * Free functions that pass queries and gravity to the current physics world, which is looked up on
 * each call. They can be called with no world: queries then find nothing, reading gravity gives a
 * default and setting it has no effect.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng::physics {

namespace {
const Vec3 kDefaultGravity{0, -9.81f, 0};
}

bool raycast(const Ray& ray, RayHit& out, float maxDistance, LayerMask mask, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  // With no world the call stops at the null test, and out keeps whatever the caller had in it.
  return w && w->raycast(ray, out, maxDistance, mask, hitTriggers);
}

bool raycast(Vec3 origin, Vec3 direction, RayHit& out, float maxDistance, LayerMask mask, bool hitTriggers) {
  return raycast(Ray{origin, direction}, out, maxDistance, mask, hitTriggers);
}

std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->raycastAll(ray, maxDistance, mask, hitTriggers) : std::vector<RayHit>{};
}

void raycastAll(const Ray& ray, std::vector<RayHit>& out, float maxDistance, LayerMask mask, bool hitTriggers) {
  // Cleared before the world is looked up, so a reused vector can't show hits from an earlier call
  // when there is no world.
  out.clear();
  if (PhysicsWorld* w = PhysicsWorld::current()) w->raycastAll(ray, out, maxDistance, mask, hitTriggers);
}

std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->overlapSphere(center, radius, mask, hitTriggers) : std::vector<Collider*>{};
}

void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask, bool hitTriggers) {
  out.clear();
  if (PhysicsWorld* w = PhysicsWorld::current()) w->overlapSphere(center, radius, out, mask, hitTriggers);
}

bool sphereCast(const Ray& ray, float radius, RayHit& out, float maxDistance, LayerMask mask, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w && w->sphereCast(ray, radius, out, maxDistance, mask, hitTriggers);
}

Vec3 gravity() {
  PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->gravity() : kDefaultGravity;
}

void setGravity(Vec3 g) {
  // Without a world the value is dropped, not stored for a later one, and gravity() goes on
  // returning the default.
  if (PhysicsWorld* w = PhysicsWorld::current()) w->setGravity(g);
}

}  // namespace eng::physics
