/*
 * Steers a character by an agent's plan while moving the body itself. Each frame it refreshes the
 * destination, reads the agent's desired velocity, turns the object towards it and then moves it,
 * unless an animation supplies the displacement through applyRootMotion. Both ways of moving end
 * in the same helper.
 */
#include "engine/nav/NavWalker.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

void NavWalker::fields(FieldVisitor& v) {
  v("target", target);
  v("moveSpeed", moveSpeed);
  v("turnSpeed", turnSpeed);
}

NavMeshAgent* NavWalker::agent() {
  if (!agent_) agent_ = object().getComponent<NavMeshAgent>();
  return agent_.get();
}

void NavWalker::onWake() {
  if (NavMeshAgent* a = agent()) {
    a->updatePosition = false;
    a->updateRotation = false;
  }
}

void NavWalker::applyRootMotion(Vec3 delta) {
  rootMotionDriven_ = true;
  move(delta);
}

void NavWalker::move(Vec3 delta) {
  // A character capsule also collides with what the mesh does not know (bodies, characters).
  if (auto* capsule = object().getComponent<CharacterController>(); capsule && capsule->isActiveAndEnabled()) {
    capsule->move(delta);
  } else {
    transform().translate(delta, true);
  }
}

void NavWalker::onFrame() {
  NavMeshAgent* a = agent();
  // Reset before the early returns, so a character that stops reports no drive or turn.
  drive_ = 0;
  turn_ = 0;
  if (!a) return;
  // The walker moves the character; the agent only plans and steers.
  a->updatePosition = false;
  a->updateRotation = false;
  if (Transform* t = target.get()) {
    const Vec3 goal = t->position();
    // Requests a path only when the target has moved or no path exists, not every frame.
    if (goal != a->destination() || !a->hasPath()) a->setDestination(goal);
  }
  Vec3 want = a->hasPath() && a->remainingDistance() > a->stoppingDistance ? a->desiredVelocity() : Vec3{0};
  want.y = 0;
  const float desiredSpeed = glm::length(want);
  // Also prevents a division by zero when normalising the direction.
  if (desiredSpeed < 1e-6f) return;
  const Vec3 dir = want / desiredSpeed;
  drive_ = std::min(1.0f, desiredSpeed);

  const float dt = time().delta();
  Transform& self = transform();
  turn_ = mathx::signedAngle(self.forward(), dir, kUp);
  self.setRotation(mathx::rotateTowards(self.rotation(), mathx::lookRotation(dir, kUp), turnSpeed * dt));
  // Root motion moves the character from its own call; moving here as well would count twice.
  // Turning above still applies.
  if (rootMotionDriven_) return;
  // Full pace while the agent cruises, less while it accelerates or brakes.
  const float pace = a->speed > 0 ? std::clamp(desiredSpeed / a->speed, 0.0f, 1.0f) : 0.0f;
  move(dir * moveSpeed * pace * dt);
}

}  // namespace eng
