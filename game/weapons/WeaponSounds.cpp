/*
 * Plays a weapon's clips, either on its own source with a changing pitch or as a free-standing
 * sound at a point.
 */
#include "weapons/WeaponSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

void WeaponSounds::fields(eng::FieldVisitor& v) {
  v("equipSound", equipSound);
  v("reloadSound", reloadSound);
  v("fireSound", fireSound);
  v("maxPitchVariation", maxPitchVariation);
  v("minPitchVariation", minPitchVariation);
}

void WeaponSounds::PlayAudio(const eng::AssetRef<eng::AudioClip>& clip, bool causeVariation, eng::Vec3 pos) {
  if (clip.empty()) return;
  if (causeVariation && source) {
    source->playOneShot(clip);
    // Set after playing, so the first varied sound uses the source's initial pitch.
    source->pitch = eng::rng().range(maxPitchVariation, minPitchVariation);
    return;
  }
  eng::AudioSource::playClipAtPoint(clip, pos);
}
