#pragma once
// One row of a weapon's impact effects: what a hit on objects with `hitTag` shows and sounds like.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

struct hitInfo {
  std::string hitTag;
  /// Effect template copied at the hit point.
  eng::Ref<eng::SceneObject> hitParticle;
  /// One of them plays at the hit point (none when empty).
  std::vector<eng::AssetRef<eng::AudioClip>> hitAudioClip;

  /// Seconds an impact effect stays.
  static constexpr double kEffectLifetime = 1.0;

  void fields(eng::FieldVisitor& v);
  /// Shows the effect at the point, facing along the normal, as a child of `target` (so it moves
  /// with it) for one second, and plays one of the clips there.
  void onHit(eng::SceneObject& target, eng::Vec3 hitPoint, eng::Vec3 hitNormal);
};
