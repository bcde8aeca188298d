/*
 * Fires one ray along the barrel each time the fire-rate clock runs out and settles the hit at
 * once. ShootTarget finds the struck object, plays flash and sound, has ShowHitFX pick the effects
 * for its tag, then deals damage. The settings and the clock are those of the turret's
 * _shooterProperties, so the gun and the turret must be stored before the first shot.
 */
#include "shooterai/TurretRaycastShooting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "weapons/WeaponEffects.h"
#include "zombies/MorviZombieStateManager.h"

namespace {

// A hit's damage: greater than minDamage and at most maxDamage (the draw names the larger bound
// first).
int rollDamage(const TurretShooterProperties& p) { return eng::rng().range(p.maxDamage, p.minDamage); }

}  // namespace

void TurretRaycastShooting::InitializeTurretRaycastShooting(eng::SceneObject* gun, Turret& owner) {
  TurretGun.reset(gun);
  turret.reset(&owner);
}

void TurretRaycastShooting::ShootTarget(eng::SceneObject*) {
  Turret* t = turret.get();
  const eng::SceneObject* gun = TurretGun.get();
  if (!t || !gun) return;
  TurretShooterProperties& p = t->_shooterProperties;
  // The clock starts again here, before the ray is cast, so a ray that strikes nothing within
  // Range uses up its turn without flash or sound.
  if (!p.FireRateElapsed()) return;
  eng::RayHit hit;
  if (!eng::physics::raycast(gun->transform().position(), gun->transform().forward(), hit, p.Range, p.hitMask))
    return;
  TurretShooterProperties::PlayFlash(p.raycastMuzzleToUse.get());
  PlayFireSound();
  eng::SceneObject& struck = *hit.object;
  ShowHitFX(struck.tag, struck, hit.point, hit.normal);
  // Each kind of receiver on the struck object takes its own roll.
  if (auto* player = struck.getComponent<VantorFPSController>()) player->Health.OnDamageFrom(rollDamage(p), gun->transform().position());
  // Receivers are looked up on the struck object itself, not on its parents, so the component must
  // sit beside the collider that was hit.
  if (auto* zombie = struck.getComponent<MorviZombieStateManager>()) zombie->ZombieHealthStats.onDamage(rollDamage(p));
  if (auto* soldier = struck.getComponent<ShooterAIStateManager>()) soldier->Health.onDamage(rollDamage(p));
}

void TurretRaycastShooting::PlayFireSound() {
  if (Turret* t = turret.get()) t->_shooterProperties.PlayFireSound();
}

void TurretRaycastShooting::ShowHitFX(std::string_view tag, eng::SceneObject& hitObject, eng::Vec3 point,
                                      eng::Vec3 normal) {
  Turret* t = turret.get();
  if (!t) return;
  for (const TurretBulletHit& row : t->_shooterProperties.bulletHit) {
    // No row ends the search: two rows with the same tag both play, and a tag without a row shows
    // nothing.
    if (row.Tag != tag) continue;
    if (row.hitFX) {
      eng::CloneOptions opts;
      // As a child of the struck object the effect moves along with it, for example on a walking
      // zombie, until its lifetime ends.
      opts.parent = &hitObject.transform();
      opts.position = point;
      opts.rotation = eng::mathx::lookRotation(normal);
      eng::scene().destroy(weapons::spawnEffect(*row.hitFX, opts), TurretBulletHit::kEffectLifetime);
    }
    eng::AudioSource::playClipAtPoint(row.hitSFX, hitObject.transform().position());
  }
}
