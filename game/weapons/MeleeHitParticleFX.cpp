#include "weapons/MeleeHitParticleFX.h"

#include "engine/render/ParticleEffect.h"
#include "weapons/WeaponEffects.h"

void MeleeHitParticleFX::SpawnParticleAtTarget(eng::Transform& target, std::string_view tag) {
  for (const HitParticle& entry : ParticleFX) {
    if (entry.Tag != tag || !entry._particle) continue;
    eng::CloneOptions at;
    at.parent = &target;
    at.position = target.position();
    at.rotation = target.rotation();
    eng::SceneObject& copy = weapons::spawnEffect(*entry._particle, at);
    if (auto* effect = copy.getComponent<eng::ParticleEffect>()) effect->play();
    // The copy would otherwise ride on the target for the rest of the level.
    eng::scene().destroy(copy, kEffectLifetime);
  }
}
