#include "weapons/DontGoThroughThings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

ENG_COMPONENT(DontGoThroughThings);

void DontGoThroughThings::fields(eng::FieldVisitor& v) {
  v("sendTriggerMessage", sendTriggerMessage);
  v("layerMask", layerMask);
  v("skinWidth", skinWidth);
  v("minimumExtent", minimumExtent);
  v("partialExtent", partialExtent);
  v("sqrMinimumExtent", sqrMinimumExtent);
  v("previousPosition", previousPosition);
  v("myRigidbody", myRigidbody);
  v("myCollider", myCollider);
}

void DontGoThroughThings::onFirstFrame() {
  myRigidbody.reset(object().getComponent<eng::RigidBody>());
  myCollider.reset(object().getComponentInChildren<eng::Collider>());
  if (!myRigidbody || !myCollider) {
    eng::log::warnOnce("DontGoThroughThings: \"" + object().name + "\" needs a rigid body and a collider");
    return;
  }
  previousPosition = myRigidbody->position();
  const eng::Vec3 e = myCollider->bounds().extents;
  minimumExtent = std::min({e.x, e.y, e.z});
  partialExtent = minimumExtent * (1.0f - skinWidth);
  sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::onEnabled() {
  // A pooled body starts each flight where it is taken out.
  if (eng::RigidBody* body = myRigidbody.get()) previousPosition = body->position();
}

void DontGoThroughThings::onPhysicsStep() {
  eng::RigidBody* body = myRigidbody.get();
  if (!body) return;
  const eng::Vec3 movement = body->position() - previousPosition;
  const float sqrMove = movement.x * movement.x + movement.y * movement.y + movement.z * movement.z;
  if (sqrMove > sqrMinimumExtent) {
    const float move = std::sqrt(sqrMove);
    // The body's own collider lies at the far end of the move; the first other hit is the wall.
    // Every projectile asks every step: the hit list keeps its storage.
    thread_local std::vector<eng::RayHit> hits;
    eng::physics::raycastAll(eng::Ray{previousPosition, movement / move}, hits, move, layerMask);
    for (const eng::RayHit& hit : hits) {
      if (!hit.collider) return;
      if (hit.collider->attachedBody() == body) continue;
      if (!hit.collider->isTrigger()) {
        const eng::Vec3 dir = movement / move;
        body->setPosition(hit.point - dir * partialExtent);
        // Put back in front of the surface, it no longer moves into it: the contact takes over
        // from there instead of meeting a body already sunk into the wall.
        const eng::Vec3 v = body->velocity();
        body->setVelocity(v - dir * std::max(0.0f, glm::dot(v, dir)));
      }
      break;
    }
  }
  previousPosition = body->position();
}
