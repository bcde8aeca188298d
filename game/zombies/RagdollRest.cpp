/*
 * Each physics step looks for a body that is awake and still fast, then either restarts the
 * settling clock or lets it run on until the whole ragdoll is put to sleep.
 */
#include "zombies/RagdollRest.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(RagdollRest);

void RagdollRest::fields(eng::FieldVisitor& v) {
  v("bodies", bodies);
  v("restSpeed", restSpeed);
  v("restSeconds", restSeconds);
}

void RagdollRest::onFirstFrame() {
  if (!bodies.empty()) return;
  for (eng::RigidBody* body : object().getComponentsInChildren<eng::RigidBody>()) bodies.emplace_back(body);
}

void RagdollRest::onPhysicsStep() {
  bool moving = false, awake = false;
  for (const auto& ref : bodies) {
    const eng::RigidBody* body = ref.get();
    if (!body || body->isKinematic() || body->isSleeping()) continue;
    awake = true;
    if (eng::mathx::length(body->velocity()) >= restSpeed) {
      moving = true;
      break;
    }
  }
  // A ragdoll wholly asleep also clears the clock, so once woken it must settle for the full
  // restSeconds again.
  if (!awake || moving) {
    settled_ = 0;
    return;
  }
  settled_ += eng::time().fixedDelta();
  if (settled_ < restSeconds) return;
  settled_ = 0;
  for (const auto& ref : bodies)
    if (eng::RigidBody* body = ref.get()) body->sleep();
}
