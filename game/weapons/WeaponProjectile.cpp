/*
 * Flies a pooled bullet from launch to return. Initialize rebinds it to the firing weapon and
 * starts its lifetime timer, the physics step pushes it, and the first accepted contact is turned
 * into a ray hit that the shooter resolves. Contact and timeout both end in AddBackToQueue, which
 * leaves the body kinematic until the next Initialize.
 */
#include "weapons/WeaponProjectile.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "player/VantorFPSController.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/WeaponShooter.h"

ENG_COMPONENT(WeaponProjectile);
ENG_OPERATION(WeaponProjectile, AddBackToQueue);

namespace {
constexpr std::string_view kBulletPool = "Bullet";
}

void WeaponProjectile::fields(eng::FieldVisitor& v) {
  v("forceAmt", forceAmt);
  v("bulletHitProperties", bulletHitProperties);
  v("_rBody", _rBody);
  v("_col", _col);
  v("_shooterWeapon", _shooterWeapon);
  v("weaponCam", weaponCam);
  v("muzzleFlashLoc", muzzleFlashLoc);
}

void WeaponProjectile::Initialize(float force, const BulletHits& hits, WeaponShooter& shooter) {
  bulletHitProperties = hits;
  forceAmt = force;
  _shooterWeapon.reset(&shooter);
  _rBody.reset(object().getComponent<eng::RigidBody>());
  if (_rBody) {
    // Undoes the kinematic state set on return, and clears the velocity so that the last flight's
    // speed does not carry over.
    _rBody->setKinematic(false);
    _rBody->setVelocity(eng::Vec3(0));
  }
  _col.reset(object().getComponent<eng::Collider>());
  // Contacts are handled in onTriggerEnter, so the collider has to be a trigger.
  if (_col) _col->setTrigger(true);
  if (!_rBody || !_col)
    eng::log::warnOnce(fmt::format("WeaponProjectile \"{}\": needs a rigid body and a collider", object().name));
  weaponCam = shooter.weaponCam;
  muzzleFlashLoc = shooter.muzzleProperties.muzzleFlashLocation;
  // This launch's own return: an earlier launch's pending one is dropped.
  cancelInvoke(pendingReturn_);
  pendingReturn_ = invoke("AddBackToQueue", kLifetime, [this] { AddBackToQueue(); });
}

void WeaponProjectile::onPhysicsStep() {
  // The kinematic check keeps a returned bullet from being pushed.
  if (!_rBody || _rBody->isKinematic() || !muzzleFlashLoc) return;
  _rBody->addForce(muzzleFlashLoc->transform().forward() * forceAmt, eng::ForceMode::Force);
}

void WeaponProjectile::onTriggerEnter(eng::Collider& other) {
  if (!_shooterWeapon || !object().activeInHierarchy()) return;
  // Only the object holding the controller itself is exempt; the bullet flies on after touching
  // it.
  if (const auto* player = _shooterWeapon->object().getComponentInParent<VantorFPSController>())
    if (&other.object() == &player->object()) return;
  const eng::Vec3 from = muzzleFlashLoc ? muzzleFlashLoc->transform().position() : transform().position();
  // A trigger contact brings no point or normal, so a ray from the muzzle through the bullet's
  // position finds them. The hit passed on is what that ray meets, not `other`. If it meets
  // nothing, the bullet still goes back to its pool.
  eng::RayHit hit;
  // Volumes (sensors, noise spheres) are not surfaces a bullet strikes.
  if (eng::physics::raycast(from, transform().position() - from, hit, kHitRayLength, eng::physics::kAllLayers, false))
    _shooterWeapon->OnHit(hit);
  AddBackToQueue();
}

void WeaponProjectile::AddBackToQueue() {
  // A bullet that hits after 1 s and is launched again at 2 s would otherwise be pulled back at 5
  // s, only 3 s into its second flight.
  cancelInvoke(pendingReturn_);
  pendingReturn_ = {};
  transform().setLocalRotation(eng::kIdentity);
  transform().setLocalPosition(eng::Vec3(0));
  if (_rBody) _rBody->setKinematic(true);
  if (ProjectilesPooler* pooler = ProjectilesPooler::Instance.get())
    pooler->AddBackToQueue(object(), kBulletPool);
  else
    object().setActive(false);
}
