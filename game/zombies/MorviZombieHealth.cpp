/*
 * Takes damage, chooses between a hit reaction and a death, and holds the zombie still after a
 * hit. Initialize must run first, since it fills CurrentHealth and the references. A hit that
 * leaves health above 0 triggers the animator; ZombieGotHit then reads the animator's
 * DisableMotion flag on physics steps and keeps the freeze going through cooldown.
 */
#include "zombies/MorviZombieHealth.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "zombies/Healthbar.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

void MorviZombieHealth::fields(eng::FieldVisitor& v) {
  v("Health", Health);
  v("hitReactionsAvailable", hitReactionsAvailable);
  v("_DeathType", _DeathType);
  v("DeathID", DeathID);
  v("_cooldownTimer", _cooldownTimer);
  v("lookAtCameraOnHit", lookAtCameraOnHit);
  v("fadeZombieMesh", fadeZombieMesh);
  v("faderMaterial", faderMaterial);
  v("allRenderers", allRenderers);
  v("fadeDelay", fadeDelay);
  v("fadeDuration", fadeDuration);
}

void MorviZombieHealth::Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent,
                                   eng::Animator* animator) {
  _stateManager.reset(&manager);
  _MorviAgent.reset(agent);
  _animator.reset(animator);
  CurrentHealth = Health;
}

void MorviZombieHealth::onDamage(int amt) {
  MorviZombieStateManager* m = _stateManager.get();
  CurrentHealth -= amt;
  if (zombies::Healthbar* bar = healthBar.get()) bar->startRoutine(bar->LerpSlider(), "LerpSlider");
  if (m && CurrentHealth <= 0) {
    // Hits on a dead zombie still lower the health and play a hurt sound, but must not start a
    // second death.
    if (!m->isDead()) {
      if (_DeathType == DeathType::Ragdoll) m->PerformRagdollDeath(kRagdollForce, m->ragdollExplosionCentre(), kRagdollRadius);
      else m->Die();
    }
  } else if (m) {
    HitReaction();
  }
  if (m) {
    m->ZombieSFX.playRandom(m->ZombieSFX._hurtSFX);
    if (m->eatingBehaviour.isEating) m->eatingBehaviour.ExitEatBehaviour();
  }
}

void MorviZombieHealth::HitReaction() {
  MorviZombieStateManager* m = _stateManager.get();
  if (eng::Animator* animator = _animator.get()) {
    animator->setTrigger("HitReaction");
    animator->setInt("HitID", i);
  }
  if (lookAtCameraOnHit && m)
    if (eng::SceneObject* camera = zombies::mainCameraObject(m->scene())) {
      const eng::Vec3 target = camera->transform().position();
      if (target != m->transform().position()) m->transform().lookAt(target, eng::kUp);
    }
  cooldown = false;
  if (hitReactionsAvailable < 1) eng::log::warnOnce("A zombie has no hit reactions (hitReactionsAvailable < 1): it plays reaction 1");
  // The reaction just sent was the old i; this picks the next. With 3 available the sequence is 1,
  // 2, 3, 1, and with 0 it stays at 1.
  i = i < hitReactionsAvailable ? i + 1 : 1;
}

void MorviZombieHealth::ZombieGotHit() {
  MorviZombieStateManager* m = _stateManager.get();
  if (!m || !zombies::liveAgent(_MorviAgent) || m->isDead()) return;
  eng::Animator* animator = _animator.get();
  DisableMotion = animator && animator->getBool("DisableMotion");
  float t = _timer;
  // While the flag is set the timer is held back, so the cooldown is measured from the end of the
  // animator's freeze: with 0.85, the zombie stays put for about that many seconds more.
  if (DisableMotion) {
    _MorviAgent->stop();
    m->Locomotion.blendWalk(0, zombies::kLocomotionBlendRate, animator);
    _timer = 0;
    cooldown = true;
    t = 0;
  }
  if (t < _cooldownTimer && cooldown) {
    _timer = t + eng::time().delta();
  } else {
    cooldown = false;
    _timer = 0;
  }
}

eng::Routine MorviZombieHealth::FadeOnDeath() {
  co_await eng::seconds(fadeDelay);
  MorviZombieStateManager* m = _stateManager.get();
  // The zombie may have been destroyed during the delay.
  if (!m) co_return;
  if (eng::Animator* animator = _animator.get()) animator->setEnabled(false);
  eng::Color c = eng::Color::white();
  float et = 0;
  while (et < fadeDuration) {
    // Alpha is multiplied by a shrinking factor on every frame, so the body fades faster than
    // linearly. A fadeDuration of 0 skips the loop and destroys the zombie right after the delay.
    c.a *= 1 - eng::mathx::clamp01(et / fadeDuration);
    for (const auto& renderer : allRenderers)
      if (eng::MeshRenderer* r = renderer.get()) r->material().color = c;
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
  m->scene().destroy(m->object());
}
