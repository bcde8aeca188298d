#pragma once
// Hit resolution shared by every weapon: impact effects chosen by the tag of the object hit, and
// the one damage table that hands a rolled damage to the receiver of that tag.
#include <vector>

#include "engine/data/Fields.h"
#include "weapons/hitInfo.h"

struct BulletHits {
  /// The damage roll is minDamage inclusive to maxDamage exclusive.
  int maxDamage = 5;
  int minDamage = 1;
  std::vector<hitInfo> hits;

  /// Flat damage of a head shot, whatever the weapon.
  static constexpr int kHeadShotDamage = 500;

  void fields(eng::FieldVisitor& v);
  /// Impact effects of every row whose tag is the target's tag and that has an effect, in order.
  void SpawnBulletHits(eng::SceneObject& target, eng::Vec3 hitPoint, eng::Vec3 hitNormal);
  /// Rolls the damage and hands it to every hit receiver of the target's tag (HitReceivers.h);
  /// `shooter` (may be null) is handed to a turret as its attacker, `point` is where it struck
  /// (world, m; the hit flash shows there).
  void GiveDamage(eng::SceneObject& target, eng::SceneObject* shooter, eng::Vec3 point = eng::Vec3(0));
  /// The active damage power-up's factor, or 0 when none is active.
  int DamageMultiplier() const;
};
