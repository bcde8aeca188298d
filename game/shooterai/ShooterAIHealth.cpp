/*
 * Turns damage to a soldier into a hit reaction or a death. onDamage lowers the health and calls
 * either the manager's Die or HitReaction; AIGotHit then holds the soldier still while the
 * animator's DisableMotion flag is set and counts out a cooldown before hands IK is switched on
 * again. FadeOnDeath is a routine that ends by destroying the soldier's object.
 */
#include "shooterai/ShooterAIHealth.h"

#include "world/Healthbar.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/ShooterAIStateManager.h"
#include "zombies/MorviZombieStateManager.h"

void ShooterAIHealth::fields(eng::FieldVisitor& v) {
  v("Health", Health);
  v("hitReactionsAvailable", hitReactionsAvailable);
  v("DeathID", DeathID);
  v("_cooldownTimer", _cooldownTimer);
  v("lookAtCameraOnHit", lookAtCameraOnHit);
  v("DeathSound", DeathSound);
  v("HitSound", HitSound);
  v("FadeMesh", FadeMesh);
  v("faderMaterial", faderMaterial);
  v("allRenderers", allRenderers);
  v("fadeDelay", fadeDelay);
  v("fadeDuration", fadeDuration);
}

void ShooterAIHealth::Initialize(ShooterAIStateManager& manager, eng::NavMeshAgent* agent, eng::Animator* animator) {
  _stateManager.reset(&manager);
  _shooterAIAgent.reset(agent);
  _animator.reset(animator);
}

void ShooterAIHealth::onDamage(int amt) {
  ShooterAIStateManager* m = _stateManager.get();
  if (m && m->currentShooterState == ShooterAIStates::Die) return;
  // A companion that may not be hurt keeps its health, but the bar and the reaction below still
  // run.
  const bool hurtable = !m || m->_AIType == AIType::Enemy || m->CompanionBehaviour.AllowDamageFromPlayer;
  if (hurtable) Health -= amt;
  if (Healthbar* bar = healthBar.get()) bar->StartLerp();
  if (!m) return;
  if (Health < 1)
    m->Die();
  else
    HitReaction();
}

void ShooterAIHealth::HitReaction() {
  ShooterAIStateManager* m = _stateManager.get();
  if (!m) return;
  if (!HitSound.empty() && !m->_audioManager.playing())
    m->_audioManager.PlayAudioClip(HitSound[static_cast<std::size_t>(eng::rng().range(0, static_cast<int>(HitSound.size())))]);
  if (eng::Animator* animator = _animator.get()) {
    animator->setTrigger("HitReaction");
    animator->setInt("HitID", i);
  }
  if (lookAtCameraOnHit) {
    const ShooterAIAttackBehaviour& a = m->AttackBehaviour;
    if (a.Player) m->faceTowards(a.Player->transform().position());
    else if (a.Zombie) m->faceTowards(a.Zombie->transform().position());
    else if (a.ShooterAI) m->faceTowards(a.ShooterAI->transform().position());
  }
  // A new hit drops a cooldown left from the last one; AIGotHit starts it afresh once the animator
  // reports DisableMotion.
  cooldown = false;
  // Advanced after use, so with 3 variants the hits play 1, 2, 3, 1.
  i = i < hitReactionsAvailable ? i + 1 : 1;
}

void ShooterAIHealth::AIGotHit() {
  ShooterAIStateManager* m = _stateManager.get();
  eng::NavMeshAgent* agent = m ? m->agent() : nullptr;
  if (!agent || m->currentShooterState == ShooterAIStates::Die) return;
  eng::Animator* animator = _animator.get();
  DisableMotion = animator && animator->getBool("DisableMotion");
  if (DisableMotion) {
    agent->stop();
    m->blendWalk(0, shooterai::kLocomotionBlendRate);
    // Zeroed on each frozen step, so the cooldown counts from the last of them. With 0.85 s and
    // steps of 0.02 s, the soldier is released on the 43rd step after it.
    _timer = 0;
    cooldown = true;
  }
  if (!cooldown || _timer + eng::kTimeEpsilon >= _cooldownTimer) {
    cooldown = false;
    _timer = 0;
    m->setHandsIK = true;
  } else {
    _timer += eng::time().delta();
  }
}

eng::Routine ShooterAIHealth::FadeOnDeath() {
  co_await eng::seconds(fadeDelay);
  // Looked up only after the wait, because the soldier may be gone by then.
  ShooterAIStateManager* m = _stateManager.get();
  if (!m) co_return;
  if (eng::Animator* animator = _animator.get()) animator->setEnabled(false);
  eng::Color c = eng::Color::white();
  float elapsed = 0;
  // A fadeDuration of 0 skips the loop, and with it the division, and removes the soldier at once.
  while (elapsed < fadeDuration) {
    // Each step starts from the alpha already reached, so the fade is faster than linear: sampled
    // at fifths of the duration it gives 1, 0.8, 0.48, 0.192, 0.0384.
    c.a = eng::mathx::lerp(c.a, 0, elapsed / fadeDuration);
    for (const auto& renderer : allRenderers)
      if (eng::MeshRenderer* r = renderer.get())
        for (eng::Material* mat : r->materials()) mat->color = c;
    elapsed += eng::time().delta();
    co_await eng::nextFrame();
  }
  m->scene().destroy(m->object());
}
