/*
 * Applies damage to the hit points and hands the outcome to the controller. Fall damage and
 * directed hits both end in OnDamage, which calls either the hit effect or Die. Initialize must
 * run first, since it supplies the controller, vignette and audio source the rest relies on.
 */
#include "player/PlayerHealth.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "hud/DamageDirectionIndicator.h"
#include "items/PowerupsManager.h"
#include "player/VantorFPSController.h"

namespace {
constexpr float kHitPitchMin = 1;
constexpr float kHitPitchMax = 1.2f;
// The fade-in aims past full strength so that it is reached before the fade's end.
constexpr float kVignettePeak = 1.1f;
}  // namespace

void PlayerHealth::fields(eng::FieldVisitor& v) {
  v("Health", Health);
  v("fallDamageTimer", fallDamageTimer);
  v("fallDamagePerSecond", fallDamagePerSecond);
  v("ShakeDuration", ShakeDuration);
  v("ShakeAmount", ShakeAmount);
  v("DamageVignetteDuration", DamageVignetteDuration);
  v("HitSounds", HitSounds);
  v("DeathSounds", DeathSounds);
  v("deathVantor", deathVantor);
  v("currentHealth", currentHealth);
}

void PlayerHealth::Initialize(VantorFPSController& controller) {
  _controller.reset(&controller);
  // A value already loaded, say 40, is kept; only 0 is filled from Health.
  if (currentHealth == 0) currentHealth = Health;
  eng::SceneObject* vignette = controller.scene().find("DamageVignett");
  DamageVignette.reset(vignette ? vignette->getComponent<eng::CanvasGroup>() : nullptr);
  source.reset(&controller.object().addComponent<eng::AudioSource>());
}

void PlayerHealth::OnDamage(int amount) {
  const PowerupsManager* powerups = PowerupsManager::Instance.get();
  // Invincibility skips only the subtraction; the effect call below still runs.
  if (!(powerups && powerups->_Invincibility.isActive)) currentHealth -= amount;
  VantorFPSController* controller = _controller.get();
  if (!controller) return;
  if (currentHealth > 0) controller->TakeDamageEffect();
  else controller->Die();
}

void PlayerHealth::OnDamageFrom(int amount, eng::Vec3 attacker) {
  // Reported before the damage lands, because a killing hit could set isDead and would then show
  // no direction.
  if (!isDead) DamageDirectionIndicator::Report(attacker);
  OnDamage(amount);
}

void PlayerHealth::CalculateFallDamage(float _timer) {
  if (_timer < fallDamageTimer) return;
  // The whole fall counts, not just the part past the threshold: at 25 per second, 2 seconds cost
  // 50 and 3.5 seconds cost 87, the fraction being cut off.
  const int damage = static_cast<int>(fallDamagePerSecond * _timer);
  eng::log::info("Fall Damage : " + std::to_string(damage));
  OnDamage(damage);
}

// The hold lasts the full DamageVignetteDuration and each fade a third of it, so 0.35 gives about
// 0.58 seconds in all. At 0 both loops are skipped and nothing is divided by zero.
eng::Routine PlayerHealth::ShowDamageVignette() {
  const float third = DamageVignetteDuration / 3;
  auto fade = [this](float target, float f) {
    // Starts from the present alpha, so a new flash picks up from whatever is showing; the clamp
    // cuts the overshoot of kVignettePeak back to 1.
    if (eng::CanvasGroup* g = DamageVignette.get()) g->alpha = std::clamp(eng::mathx::lerp(g->alpha, target, f), 0.0f, 1.0f);
  };
  float et = 0;
  while (et < third) {
    fade(kVignettePeak, et / third);
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
  co_await eng::seconds(DamageVignetteDuration);
  et = 0;
  while (et < third) {
    fade(0, et / third);
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
}

void PlayerHealth::PlaySound(const Clips& ac) {
  eng::AudioSource* s = source.get();
  if (!s) return;
  s->pitch = eng::rng().range(kHitPitchMin, kHitPitchMax);
  if (ac.empty() || s->isPlaying()) return;
  s->playOneShot(ac[static_cast<std::size_t>(eng::rng().range(0, static_cast<int>(ac.size())))], 1);
}
