/*
 * Chooses a melee weapon's next swing and starts it. PlayAttackAnimation picks an index and hands
 * it to Play, which starts the clip and its sound and copies the swing's timing into the current
 * fields. Play also writes the clip length into the weapon's attackDelay, so the animation sets
 * the pace of the attacks. Initialize has to run first, because both the sound and the delay go
 * through _weapon.
 */
#include "weapons/MeleeAttackAnimationProperties.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "weapons/WeaponMelee.h"

void MeleeAttackAnimationProperties::fields(eng::FieldVisitor& v) {
  v("_weaponAnimation", _weaponAnimation);
  v("playRandom", playRandom);
  v("currentClipLength", currentClipLength);
  v("currentAttackStartTime", currentAttackStartTime);
  v("currentClipPlayed", currentClipPlayed);
  v("_MeleeAnimations", _MeleeAnimations);
  v("isAnimated", isAnimated);
  v("lastPlayedAnimation", lastPlayedAnimation);
  v("_weapon", _weapon);
}

void MeleeAttackAnimationProperties::Initialize(WeaponMelee& weapon) {
  _weapon.reset(&weapon);
  isAnimated = !_MeleeAnimations.empty();
  if (!isAnimated)
    eng::log::warnOnce(fmt::format("WeaponMelee \"{}\": no swings in _MeleeAnimations, it cannot attack", weapon.WeaponName));
}

void MeleeAttackAnimationProperties::PlayAttackAnimation() {
  const int n = static_cast<int>(_MeleeAnimations.size());
  if (n == 0) return;
  // The index is also a field, so it may not fit the present list; resetting it keeps the lookup
  // below in range.
  if (lastPlayedAnimation < 0 || lastPlayedAnimation >= n) lastPlayedAnimation = 0;
  const eng::ClipPlayer* player = _weaponAnimation.get();
  if (player && player->isPlaying(_MeleeAnimations[static_cast<std::size_t>(lastPlayedAnimation)].animationClip)) return;
  if (playRandom) {
    // The previous index is not excluded, so the same swing can come up twice in a row.
    lastPlayedAnimation = eng::rng().range(0, n);
    Play(lastPlayedAnimation);
  } else if (lastPlayedAnimation < n - 1) {
    // The index moves on after the start: with three swings the calls play 0, 1, 2 and then 0
    // again.
    Play(lastPlayedAnimation);
    ++lastPlayedAnimation;
  } else {
    Play(lastPlayedAnimation);
    lastPlayedAnimation = 0;
  }
}

void MeleeAttackAnimationProperties::Play(int index) {
  if (index < 0 || index >= static_cast<int>(_MeleeAnimations.size())) return;
  const AttackAnimationClassification& swing = _MeleeAnimations[static_cast<std::size_t>(index)];
  eng::ClipPlayer* player = _weaponAnimation.get();
  // A clip that fails to start is only logged; the sound and the impact time below still apply.
  if (player && !player->play(swing.animationClip))
    eng::log::warnOnce(fmt::format("WeaponMelee: the clip player has no swing clip \"{}\"", swing.animationClip));
  if (const WeaponMelee* w = _weapon.get()) swing.PlayAttackSound(w->object());
  currentAttackStartTime = swing.attackStartTime;
  currentClipPlayed = swing.animationClip;
  // Without its clip the swing keeps the designed delay as its length, rather than swinging again
  // every frame.
  const float clipLength = player ? player->length(swing.animationClip) : 0.0f;
  WeaponMelee* weapon = _weapon.get();
  if (clipLength > 0) {
    currentClipLength = clipLength;
    // canWeAttack compares attackTimer with this value, so a clip of 0.8 s makes the next swing
    // wait until the timer reaches 0.8.
    if (weapon) weapon->_MeleeAttack.attackDelay = clipLength;
  } else {
    currentClipLength = weapon ? weapon->_MeleeAttack.attackDelay : 0.0f;
  }
}
