/*
 * Spawns a short-lived impact effect on the object that was hit, turned along the surface normal,
 * and plays one randomly picked clip at the same point.
 */
#include "weapons/hitInfo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "weapons/WeaponEffects.h"

void hitInfo::fields(eng::FieldVisitor& v) {
  v("hitTag", hitTag);
  v("hitParticle", hitParticle);
  v("hitAudioClip", hitAudioClip);
}

void hitInfo::onHit(eng::SceneObject& target, eng::Vec3 hitPoint, eng::Vec3 hitNormal) {
  // Without an effect template the hit is silent too, because the sound comes after this return.
  if (!hitParticle) return;
  eng::CloneOptions opts;
  opts.parent = &target.transform();
  opts.position = hitPoint;
  opts.rotation = eng::mathx::lookRotation(hitNormal);
  eng::SceneObject& effect = weapons::spawnEffect(*hitParticle, opts);
  if (!hitAudioClip.empty()) {
    // The emptiness check guarantees at least one index to pick from.
    const int pick = eng::rng().range(0, static_cast<int>(hitAudioClip.size()));
    eng::AudioSource::playClipAtPoint(hitAudioClip[static_cast<std::size_t>(pick)], hitPoint);
  }
  eng::scene().destroy(effect, kEffectLifetime);
}
