/*
 * Chooses and plays the player's movement sounds and reports the speed boost. PlayFootSound is an
 * endless loop that reads CurrentPlayerState, footSoundDelay and the given health afresh on each
 * pass, so changing those values steers it while it runs. Every clip goes out through playRandom
 * on the one footStepSource.
 */
#include "player/Locomotion.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "items/PowerupsManager.h"
#include "player/PlayerHealth.h"

namespace {
constexpr float kStepPitchMin = 1;
constexpr float kStepPitchMax = 1.2f;
}  // namespace

void Locomotion::fields(eng::FieldVisitor& v) {
  v("CurrentPlayerState", CurrentPlayerState);
  v("walkSpeed", walkSpeed);
  v("crouchSpeed", crouchSpeed);
  v("runSpeed", runSpeed);
  v("jumpSpeed", jumpSpeed);
  v("fallSpeed", fallSpeed);
  v("gravityEffector", gravityEffector);
  v("crouchHeight", crouchHeight);
  v("normalHeight", normalHeight);
  v("HearRange", HearRange);
  v("FootStepSounds_Slow", FootStepSounds_Slow);
  v("FootStepSounds_Fast", FootStepSounds_Fast);
  v("JumpSound", JumpSound);
  v("LandSound", LandSound);
}

void Locomotion::playRandom(const Clips& clips) {
  eng::AudioSource* source = footStepSource.get();
  if (!source || clips.empty()) return;
  source->playOneShot(clips[static_cast<std::size_t>(eng::rng().range(0, static_cast<int>(clips.size())))], 1);
}

// `health` is kept by reference across the waits, so it must outlive the routine.
eng::Routine Locomotion::PlayFootSound(const PlayerHealth& health) {
  for (;;) {
    if (CurrentPlayerState != PlayerStates::Idle && health.currentHealth > 0) {
      const bool slow = CurrentPlayerState == PlayerStates::Walking || CurrentPlayerState == PlayerStates::Crouching;
      const bool fast = CurrentPlayerState == PlayerStates::Running;
      // Jumping and Landing pass through without a step; PlayJumpNLandSound covers those.
      if (slow || fast) {
        playRandom(slow ? FootStepSounds_Slow : FootStepSounds_Fast);
        if (eng::AudioSource* source = footStepSource.get()) source->pitch = eng::rng().range(kStepPitchMin, kStepPitchMax);
      }
    }
    // No speed gives an endless pause: step every frame instead (a still player is silent anyway).
    const float pause = 2 * footSoundDelay;
    // A footSoundDelay of 0.25 waits half a second. Infinity, NaN, zero and below all end up as a
    // wait of 0.
    co_await eng::seconds(std::isfinite(pause) && pause > 0 ? pause : 0);
  }
}

void Locomotion::PlayJumpNLandSound(bool isJumping) { playRandom(isJumping ? JumpSound : LandSound); }

float Locomotion::SpeedBoostEnabled() const {
  const PowerupsManager* powerups = PowerupsManager::Instance.get();
  // Without a manager the result is 0 as well, so it can be added to a speed unchecked.
  return powerups && powerups->_SpeedBoost.isActive ? powerups->_SpeedBoost.SpeedBoostAmount : 0;
}
