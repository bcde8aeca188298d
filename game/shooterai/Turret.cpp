#include "shooterai/Turret.h"

#include "engine/data/TypeRegistry.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(Turret);

namespace {

void takeTurretHit(Turret& turret, const Hit& hit) { turret._turretHealth.onDamage(hit.damage, hit.shooter); }

bool isTurret(const eng::SceneObject& o) { return o.getComponent<Turret>() != nullptr; }

}  // namespace

ZED_HIT_RECEIVER({.name = "Turret", .tag = "Turret", .order = 30, .receive = &HitReceivers::ReceiveOn<Turret, &takeTurretHit>, .isAutoFireTarget = &isTurret});
