/*
 * Keeps the weapon state that both ways of firing share. InitializeShooterProperties runs first:
 * it fetches the audio source and makes stopped muzzle flash copies for the chosen type. After
 * that a firing step asks FireRateElapsed whether a shot is due, and a shot plays its sound and
 * restarts a ready flash copy instead of creating a new one.
 */
#include "shooterai/TurretShooterProperties.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "shooterai/Turret.h"
#include "weapons/WeaponEffects.h"
#include "zombies/ZombieConventions.h"

namespace {

// A stopped copy of `flash` under `at`, at its origin.
eng::SceneObject* stoppedCopy(const eng::Ref<eng::SceneObject>& flash, const eng::Ref<eng::SceneObject>& at) {
  // Null is a valid result: PlayFlash ignores it, so a turret without a flash or a location still
  // fires.
  if (!flash || !at) return nullptr;
  eng::CloneOptions opts;
  opts.parent = &at->transform();
  eng::SceneObject& copy = weapons::spawnEffect(*flash, opts);
  copy.transform().setLocalPosition(eng::Vec3(0));
  copy.transform().setLocalRotation(eng::kIdentity);
  for (eng::ParticleEffect* effect : copy.getComponentsInChildren<eng::ParticleEffect>()) effect->stop(false, true);
  return &copy;
}

}  // namespace

void TurretShooterProperties::fields(eng::FieldVisitor& v) {
  v("hitMask", hitMask);
  v("Range", Range);
  v("MuzzleFlashLocation", MuzzleFlashLocation);
  v("maxDamage", maxDamage);
  v("minDamage", minDamage);
  v("ProjectileName", ProjectileName);
  v("ForwardForce", ForwardForce);
  v("RotateAmount", RotateAmount);
  v("explodeFX", explodeFX);
  v("explodeSFX", explodeSFX);
  v("ProjectilePoint", ProjectilePoint);
  v("projectileDamage", projectileDamage);
  v("fireRate", fireRate);
  v("_MuzzleFlash", _MuzzleFlash);
  v("fireSound", fireSound);
  v("maxPitch", maxPitch);
  v("minPitch", minPitch);
  v("bulletHit", bulletHit);
}

void TurretShooterProperties::InitializeShooterProperties(Turret& turret, ShootingType type) {
  source.reset(&eng::AudioSource::placedOrAdded(turret.object()));
  InitMuzzleFlash(type);
}

void TurretShooterProperties::InitMuzzleFlash(ShootingType type) {
  if (type == ShootingType::Raycast) {
    raycastMuzzleToUse.reset(stoppedCopy(_MuzzleFlash, MuzzleFlashLocation));
    return;
  }
  // Emptied first, so that a repeated call replaces the list instead of adding to it and shifting
  // flashes away from their points.
  projectileMuzzleToUse.clear();
  for (const eng::Ref<eng::SceneObject>& point : ProjectilePoint)
    projectileMuzzleToUse.emplace_back(stoppedCopy(_MuzzleFlash, point));
}

bool TurretShooterProperties::FireRateElapsed() {
  _fireRateTimer += eng::time().delta();
  // At fireRate 5 a shot is due every 1 / 5 = 0.2 s, the tenth step of 0.02 s; the epsilon keeps
  // rounding in the sum from delaying it to the eleventh. A rate of zero or less never fires and
  // is tested before the division.
  if (fireRate <= 0 || _fireRateTimer + eng::kTimeEpsilon < 1.0 / fireRate) return false;
  // Time beyond the interval is dropped: at fireRate 8 the interval is 0.125 s, but with steps of
  // 0.02 s shots come every 0.14 s.
  _fireRateTimer = 0;
  return true;
}

void TurretShooterProperties::PlayFireSound() {
  if (fireSound.empty() || !source) return;
  // The upper bound is excluded, so with three sounds the pick is 0, 1 or 2.
  const int pick = eng::rng().range(0, static_cast<int>(fireSound.size()));
  source->pitch = eng::rng().range(minPitch, maxPitch);
  source->playOneShot(fireSound[static_cast<std::size_t>(pick)], 1);
}

void TurretShooterProperties::PlayFlash(eng::SceneObject* flash) {
  if (!flash) return;
  for (eng::ParticleEffect* effect : flash->getComponentsInChildren<eng::ParticleEffect>()) effect->play(false);
}
