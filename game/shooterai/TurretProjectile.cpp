#include "shooterai/TurretProjectile.h"

#include "engine/data/TypeRegistry.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(TurretProjectile);
ENG_OPERATION(TurretProjectile, Explode);

void TurretProjectile::fields(eng::FieldVisitor& v) {
  v("Target", Target);
  v("force", force);
  v("rotateAmount", rotateAmount);
  v("Damage", Damage);
}

void TurretProjectile::InitializeProjectile(float forwardForce, float rotateAmt, eng::SceneObject*,
                                            const eng::AssetRef<eng::AudioClip>&, int damageToGive,
                                            eng::SceneObject* target) {
  force = forwardForce;
  rotateAmount = rotateAmt;
  Damage = damageToGive;
  if (target) Target.reset(target);
}

void TurretProjectile::Explode() {
  if (ProjectilesPooler* pooler = ProjectilesPooler::Instance.get())
    pooler->AddBackToQueue(object(), "Rocket");
  else
    object().setActive(false);
}

namespace {

// A rocket in flight is shot down by any hit, whatever its tag.
void takeRocketHit(TurretProjectile& rocket, const Hit&) { rocket.Explode(); }

bool isRocket(const eng::SceneObject& o) { return o.getComponent<TurretProjectile>() != nullptr; }

}  // namespace

ZED_HIT_RECEIVER({.name = "TurretProjectile", .order = 40, .receive = &HitReceivers::ReceiveOn<TurretProjectile, &takeRocketHit>, .isAutoFireTarget = &isRocket});
