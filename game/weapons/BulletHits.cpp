/*
 * Turns one weapon hit into impact effects and a rolled damage, which HitReceivers::Deliver passes
 * to the receivers that match the target.
 */
#include "weapons/BulletHits.h"

#include "engine/core/Random.h"
#include "items/PowerupsManager.h"
#include "weapons/HitReceivers.h"

void BulletHits::fields(eng::FieldVisitor& v) {
  v("maxDamage", maxDamage);
  v("minDamage", minDamage);
  v("hits", hits);
}

void BulletHits::SpawnBulletHits(eng::SceneObject& target, eng::Vec3 hitPoint, eng::Vec3 hitNormal) {
  for (hitInfo& h : hits)
    if (h.hitTag == target.tag && h.hitParticle) h.onHit(target, hitPoint, hitNormal);
}

int BulletHits::DamageMultiplier() const {
  PowerupsManager* powerups = PowerupsManager::Instance.get();
  if (powerups && powerups->_DamageMultiplier.isActive) return powerups->_DamageMultiplier.DamageMultiplierAmount;
  return 0;
}

void BulletHits::GiveDamage(eng::SceneObject& target, eng::SceneObject* shooter, eng::Vec3 point) {
  int damage = eng::rng().range(minDamage, maxDamage);
  // A factor of 0 stands for no active power-up and must not be multiplied in: a roll of 3 becomes
  // 6 with factor 2 and stays 3 with factor 0.
  if (const int m = DamageMultiplier(); m != 0) damage *= m;
  HitReceivers::Deliver(target, Hit{.damage = damage, .shooter = shooter, .kind = HitKind::Bullet, .point = point});
}
