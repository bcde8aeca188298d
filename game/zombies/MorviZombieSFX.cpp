/*
 * Plays a zombie's clips on one source attached to its root object. Initialize has to come first,
 * because PlaySFX does nothing until _source is set; empty lists are reported there and are silent
 * afterwards.
 */
#include "zombies/MorviZombieSFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

void MorviZombieSFX::fields(eng::FieldVisitor& v) {
  v("_hurtSFX", _hurtSFX);
  v("_attackSFX", _attackSFX);
}

void MorviZombieSFX::Initialize(eng::SceneObject& root) {
  _Morvi.reset(&root);
  _source.reset(&eng::AudioSource::placedOrAdded(root));
  if (_hurtSFX.empty()) eng::log::warnOnce("A zombie has no hurt sounds: its hits are silent");
  if (_attackSFX.empty()) eng::log::warnOnce("A zombie has no attack sounds: its strikes are silent");
}

void MorviZombieSFX::PlaySFX(const eng::AssetRef<eng::AudioClip>& clip) {
  if (eng::AudioSource* source = _source.get()) source->playOneShot(clip, 1);
}

void MorviZombieSFX::playRandom(const std::vector<eng::AssetRef<eng::AudioClip>>& clips) {
  if (clips.empty()) return;
  // The bound is the list's size and is itself left out: three clips give indexes 0 to 2.
  PlaySFX(clips[static_cast<std::size_t>(eng::rng().range(0, static_cast<int>(clips.size())))]);
}
