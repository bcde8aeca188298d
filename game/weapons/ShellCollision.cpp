/*
 * Takes a pooled casing through one use. Enabling it freezes the body and starts release(), which
 * after a short ride detaches the casing, sets it moving and books its return to the pool.
 * Contacts on the way only make sound. Disabling cancels the booked return, so that a timer from
 * one use does not cut short the next.
 */
#include "weapons/ShellCollision.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "weapons/ProjectilesPooler.h"

ENG_COMPONENT(ShellCollision);

namespace {
constexpr std::string_view kReturnCall = "ReturnToPool";
/// Landing speed of a full-volume clink (m/s); slower ones are quieter.
constexpr float kFullVolumeSpeed = 4;
}

void ShellCollision::fields(eng::FieldVisitor& v) {
  v("bounceSound", bounceSound);
  v("minBounceSpeed", minBounceSpeed);
  v("lifetime", lifetime);
  v("ejectVelocity", ejectVelocity);
}

void ShellCollision::onEnabled() {
  // Kinematic while it rides, so that gravity and contacts do not pull it away from the port.
  if (auto* body = object().getComponent<eng::RigidBody>()) body->setKinematic(true);
  startRoutine(release(), "Release");
}

void ShellCollision::onDisabled() { cancelInvoke(kReturnCall); }

eng::Routine ShellCollision::release() {
  co_await eng::seconds(kReleaseDelay);
  // It leaves the weapon for the pooler, keeping where it is in the world.
  eng::Transform* home = nullptr;
  if (ProjectilesPooler* pooler = ProjectilesPooler::Instance.get()) home = &pooler->transform();
  transform().setParent(home, true);
  if (auto* body = object().getComponent<eng::RigidBody>()) {
    body->setKinematic(false);
    // Read only now, after the wait, so the ejector has the whole delay in which to set it.
    body->setVelocity(ejectVelocity);
  }
  invoke(std::string(kReturnCall), lifetime, [this] { returnToPool(); });
}

void ShellCollision::onCollisionEnter(const eng::Collision& c) {
  // Casings that strike each other stay silent.
  if (c.object && c.object->getComponent<ShellCollision>()) return;
  const float speed = eng::mathx::length(c.relativeVelocity);
  // Volume grows with speed: 2 m/s gives 2 / 4 = 0.5, and from 4 m/s on it is full.
  if (bounceSound && speed >= minBounceSpeed)
    eng::AudioSource::playClipAtPoint(bounceSound, transform().position(), eng::mathx::clamp01(speed / kFullVolumeSpeed));
}

void ShellCollision::ApplyForce(eng::Vec3) {
  if (auto* body = object().getComponent<eng::RigidBody>()) body->addForce(transform().right(), eng::ForceMode::Force);
}

void ShellCollision::returnToPool() {
  if (auto* body = object().getComponent<eng::RigidBody>()) body->setKinematic(true);
  if (ProjectilesPooler* pooler = ProjectilesPooler::Instance.get())
    pooler->AddBackToQueue(object(), pooler->PoolOf(object()));
  else
    object().setActive(false);
}
