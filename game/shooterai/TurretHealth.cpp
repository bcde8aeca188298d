/*
 * Takes a turret from its first hit to its destruction. InitializeTurretHealth makes the explosion
 * copy in advance and leaves it stopped; onDamage lowers Health and, at zero or below, calls
 * KillTurret, which hides the gun and starts that copy. The turret must be stored first, because
 * KillTurret does nothing without it.
 */
#include "shooterai/TurretHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "shooterai/Turret.h"
#include "weapons/WeaponEffects.h"
#include "world/Healthbar.h"

void TurretHealth::fields(eng::FieldVisitor& v) {
  v("Health", Health);
  v("deathExplosionFX", deathExplosionFX);
  v("deathSFX", deathSFX);
}

void TurretHealth::InitializeTurretHealth(eng::SceneObject* gun, Turret& owner) {
  turret.reset(&owner);
  TurretGun.reset(gun);
  if (!deathExplosionFX) return;
  eng::CloneOptions opts;
  opts.position = gun ? gun->transform().position() : owner.transform().position();
  eng::SceneObject& fx = weapons::spawnEffect(*deathExplosionFX, opts);
  for (eng::ParticleEffect* effect : fx.getComponentsInChildren<eng::ParticleEffect>()) effect->stop(false, true);
  // Under the root, so that hiding the gun leaves the explosion showing.
  fx.transform().setParent(&owner.transform(), true);
  fx.transform().setLocalRotation(eng::kIdentity);
  deathFx.reset(&fx);
}

void TurretHealth::onDamage(int amt, eng::SceneObject* attacker) {
  if (Healthbar* bar = healthBar.get()) bar->StartLerp();
  Turret* t = turret.get();
  if (t) t->cachedTarget.reset(attacker);
  // The bar and cachedTarget are updated before this test, so they react even to a hit on a turret
  // with no health left.
  if (Health <= 0) return;
  Health -= amt;
  // Health is not clamped: a hit of 25 on Health 10 leaves -15, which kills just as 0 does.
  if (Health <= 0) KillTurret();
}

void TurretHealth::KillTurret() {
  Turret* t = turret.get();
  if (killed_ || !t) return;
  killed_ = true;
  if (gc_PlayerDialoguesManager* talk = gc_PlayerDialoguesManager::Instance.get(); talk && talk->enableDialogues)
    talk->PlayKillsDialogue();
  if (eng::SceneObject* gun = TurretGun.get()) gun->setActive(false);
  if (eng::SceneObject* fx = deathFx.get())
    for (eng::ParticleEffect* effect : fx->getComponentsInChildren<eng::ParticleEffect>()) effect->play(false);
  if (eng::AudioSource* source = t->_shooterProperties.source.get()) source->playOneShot(deathSFX, 1);
  // Listeners and the kill count come before destroy, while the turret is still part of the scene.
  t->OnTurretDestroy.invoke();
  t->reportDestroyed();
  t->scene().destroy(*t);
}
