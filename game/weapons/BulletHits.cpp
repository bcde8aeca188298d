#include "weapons/BulletHits.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "items/PowerupsManager.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "shooterai/TurretProjectile.h"
#include "weapons/HealthScript.h"
#include "world/DestructibleProps.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieHead.h"

namespace {

void missingReceiver(std::string_view tag, std::string_view receiver) {
  eng::log::warnOnce(fmt::format("BulletHits: an object tagged \"{}\" was hit but carries no {}", tag, receiver));
}

void headShot(ZombieHead& head) {
  head.OnHeadShot();
  if (!head.isDogHead) {
    if (auto* zombie = head.object().getComponentInParent<MorviZombieStateManager>())
      zombie->ZombieHealthStats.onDamage(BulletHits::kHeadShotDamage);
    else
      missingReceiver("MorviZombie", "MorviZombieStateManager above its head");
  } else if (auto* dog = head.object().getComponentInParent<HealthScript>()) {
    dog->DecreaseHealth(BulletHits::kHeadShotDamage);
  } else {
    missingReceiver("MorviZombie", "HealthScript above its dog head");
  }
}

}  // namespace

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

void BulletHits::GiveDamage(eng::SceneObject& target, eng::SceneObject* shooter) {
  int damage = eng::rng().range(minDamage, maxDamage);
  if (const int m = DamageMultiplier(); m != 0) damage *= m;

  // Each row is tested on its own: one hit may reach several receivers.
  const bool zombieTag = target.compareTag("MorviZombie");
  if (zombieTag)
    if (auto* head = target.getComponent<ZombieHead>()) headShot(*head);
  if (zombieTag)
    if (auto* zombie = target.getComponent<MorviZombieStateManager>()) zombie->ZombieHealthStats.onDamage(damage);
  if (target.compareTag("Turret"))
    if (auto* turret = target.getComponent<Turret>()) turret->_turretHealth.onDamage(damage, shooter);
  if (auto* rocket = target.getComponent<TurretProjectile>()) rocket->Explode();
  if (target.compareTag("Player")) {
    if (auto* player = target.getComponent<VantorFPSController>())
      player->Health.OnDamage(damage);
    else
      missingReceiver("Player", "VantorFPSController");
  }
  if (target.compareTag("Destructible")) {
    if (auto* prop = target.getComponent<DestructibleProps>())
      prop->OnDamage(damage);
    else
      missingReceiver("Destructible", "DestructibleProps");
  }
  if (target.compareTag("ShooterAI")) {
    if (auto* soldier = target.getComponent<ShooterAIStateManager>())
      soldier->Health.onDamage(damage);
    else
      missingReceiver("ShooterAI", "ShooterAIStateManager");
  }
}
