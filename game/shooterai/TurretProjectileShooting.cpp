/*
 * Launches a volley of rockets each time the turret's fire-rate clock runs out. ShootTarget asks
 * the clock, plays one sound and calls SpawnProjectile, which takes a rocket from the pool for
 * each launch point and hands it the turret's weapon settings and target. Both object references
 * must be stored first.
 */
#include "shooterai/TurretProjectileShooting.h"

#include "engine/core/Log.h"
#include "shooterai/Turret.h"
#include "shooterai/TurretProjectile.h"
#include "weapons/ProjectilesPooler.h"

void TurretProjectileShooting::InitializeTurretProjectileShooting(eng::SceneObject* gun, Turret& owner) {
  TurretGun.reset(gun);
  turret.reset(&owner);
}

void TurretProjectileShooting::ShootTarget(eng::SceneObject*) {
  Turret* t = turret.get();
  // Asking the clock also advances it, so it must be asked once per physics step; a second call
  // would count the same step twice and raise the fire rate.
  if (!t || !t->_shooterProperties.FireRateElapsed()) return;
  PlayFireSound();
  SpawnProjectile();
}

void TurretProjectileShooting::PlayFireSound() {
  if (Turret* t = turret.get()) t->_shooterProperties.PlayFireSound();
}

void TurretProjectileShooting::SpawnProjectile() {
  Turret* t = turret.get();
  if (!t) return;
  TurretShooterProperties& p = t->_shooterProperties;
  ProjectilesPooler* pooler = ProjectilesPooler::Instance.get();
  if (!pooler) {
    eng::log::warnOnce("Turret \"" + t->object().name + "\": no ProjectilesPooler in the scene; its rockets are lost");
    return;
  }
  // What the turret sees now comes first; the remembered target serves the cooldown. If both are
  // empty, the rocket gets null and keeps its own Target.
  eng::SceneObject* target = t->Target ? t->Target.get() : t->cachedTarget.get();
  for (std::size_t i = 0; i < p.ProjectilePoint.size(); ++i) {
    const eng::SceneObject* point = p.ProjectilePoint[i].get();
    if (!point) continue;
    eng::SceneObject* rocket =
        pooler->SpawnFromPool(p.ProjectileName, point->transform().position(), point->transform().rotation());
    if (!rocket) continue;
    if (auto* projectile = rocket->getComponent<TurretProjectile>())
      projectile->InitializeProjectile(p.ForwardForce, p.RotateAmount, p.explodeFX.get(), p.explodeSFX,
                                       p.projectileDamage, target);
    else
      eng::log::warnOnce("Pool \"" + p.ProjectileName + "\" holds objects without a TurretProjectile");
    // Flash i belongs to launch point i, as InitMuzzleFlash adds an entry even for an empty point.
    // The size test covers a list shorter than the points, such as one never filled.
    if (i < p.projectileMuzzleToUse.size()) TurretShooterProperties::PlayFlash(p.projectileMuzzleToUse[i].get());
  }
}
