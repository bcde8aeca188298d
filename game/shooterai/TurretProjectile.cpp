#include "shooterai/TurretProjectile.h"

#include "engine/data/TypeRegistry.h"
#include "weapons/ProjectilesPooler.h"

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
