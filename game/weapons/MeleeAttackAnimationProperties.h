#pragma once
// A melee weapon's swings: which clip plays next (at random or in turn), its sound, its length and
// its moment of impact.
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "weapons/AttackAnimationClassification.h"

namespace eng {
class ClipPlayer;
}
class WeaponMelee;

class MeleeAttackAnimationProperties {
 public:
  /// The weapon's clip player (the swings are its clips).
  eng::Ref<eng::ClipPlayer> _weaponAnimation;
  bool playRandom = true;
  /// Length of the swing being played (s) and its impact time (s after its start).
  float currentClipLength = 0;
  float currentAttackStartTime = 0;
  std::string currentClipPlayed;
  std::vector<AttackAnimationClassification> _MeleeAnimations;
  /// There is at least one swing.
  bool isAnimated = false;
  /// The swing last started, or the next one in turn.
  int lastPlayedAnimation = 0;
  eng::Ref<WeaponMelee> _weapon;

  void fields(eng::FieldVisitor& v);
  void Initialize(WeaponMelee& weapon);
  /// Starts the next swing unless the last one still plays.
  void PlayAttackAnimation();
  /// Starts swing `index` at once with its sound; the weapon's next swing waits for its length.
  void Play(int index);
};
