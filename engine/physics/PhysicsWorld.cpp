/*
 * Owns the simulation state behind a private Impl and passes steps, gravity and syncs on to it.
 * Worlds stack: a new one becomes current and remembers the one before, which its destructor puts
 * back.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {
PhysicsWorld* gCurrent = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)), previous_(gCurrent) {
  gCurrent = this;
  registerPhysicsTypes();
  if (Engine* e = Engine::current()) impl_->adoptScene(e->scene());
}

PhysicsWorld::~PhysicsWorld() {
  // The simulation is torn down while current() still returns this world.
  impl_.reset();
  if (gCurrent == this) gCurrent = previous_;
}

PhysicsWorld* PhysicsWorld::current() { return gCurrent; }

void PhysicsWorld::physicsStep(float dt) { impl_->step(dt); }

void PhysicsWorld::sceneUnloading(Scene&) { impl_->unloading = true; }

Vec3 PhysicsWorld::gravity() const { return detail::toVec(impl_->world->getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->world->setGravity(detail::toBt(g));
  // Bullet's own setter hands the new gravity only to bodies that are awake, so sleeping ones get
  // it here.
  for (auto& b : impl_->bodies)
    if (b->rb->useGravity() && !b->rb->isKinematic()) {
      b->body->setGravity(detail::toBt(g));
      b->body->activate(true);
    }
}

void PhysicsWorld::syncTransforms() { impl_->sync(false); }

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

}  // namespace eng
