/*
 * Strikes tagged zombies from the stay callback, using one timer that advances only in callbacks
 * for zombies, by one fixed step each. The timer starts full, so the first zombie to touch the
 * volume is struck at once.
 */
#include "zombies/AIDamageRegion.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "zombies/MorviZombieStateManager.h"

ENG_COMPONENT(AIDamageRegion);

void AIDamageRegion::fields(eng::FieldVisitor& v) { v("DamagePerSecond", DamagePerSecond); }

void AIDamageRegion::onFirstFrame() { _timer = kStrikeInterval; }

void AIDamageRegion::onTriggerStay(eng::Collider& other) {
  eng::SceneObject& o = other.object();
  if (!o.compareTag("MorviZombie")) return;
  auto* zombie = o.getComponent<MorviZombieStateManager>();
  if (!zombie) return;
  if (_timer >= kStrikeInterval) {
    zombie->ZombieHealthStats.onDamage(DamagePerSecond);
    _timer = 0;
  } else {
    _timer += eng::time().fixedDelta();
  }
}
