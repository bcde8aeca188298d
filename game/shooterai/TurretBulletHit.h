#pragma once
// One row of a turret's impact effects: what a hit-scan hit on objects tagged `Tag` shows and
// sounds like.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

struct TurretBulletHit {
  std::string Tag;
  /// Effect template copied at the hit point.
  eng::Ref<eng::SceneObject> hitFX;
  eng::AssetRef<eng::AudioClip> hitSFX;

  /// Seconds an impact effect stays.
  static constexpr double kEffectLifetime = 1.0;

  void fields(eng::FieldVisitor& v) {
    v("Tag", Tag);
    v("hitFX", hitFX);
    v("hitSFX", hitSFX);
  }
};
