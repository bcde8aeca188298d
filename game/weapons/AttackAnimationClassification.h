#pragma once
// One swing of a melee weapon: its clip, its sound and the moment its damage lands.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"

namespace eng {
class SceneObject;
}

class AttackAnimationClassification {
 public:
  /// Name of the clip in the weapon's clip player.
  std::string animationClip;
  eng::AssetRef<eng::AudioClip> attackSound;
  /// Seconds after the swing starts at which its damage is dealt.
  float attackStartTime = 0.15f;

  void fields(eng::FieldVisitor& v) {
    v("animationClip", animationClip);
    v("attackSound", attackSound);
    v("attackStartTime", attackStartTime);
  }

  /// Plays the swing's sound once at the weapon's position (a log line when it has none).
  void PlayAttackSound(const eng::SceneObject& weapon) const;
};
