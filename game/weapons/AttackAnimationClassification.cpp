/*
 * Sounds a melee swing where the weapon is at the moment of the call; without a sound, the log
 * names the clip.
 */
#include "weapons/AttackAnimationClassification.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void AttackAnimationClassification::PlayAttackSound(const eng::SceneObject& weapon) const {
  if (attackSound)
    eng::AudioSource::playClipAtPoint(attackSound, weapon.transform().position());
  else
    eng::log::info("No audio clip assigned for the animation" + animationClip);
}
