#pragma once
// The effects a melee hit shows, chosen by the tag of the target.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

struct HitParticle {
  /// Target tag this effect is for.
  std::string Tag;
  /// Effect template.
  eng::Ref<eng::SceneObject> _particle;

  void fields(eng::FieldVisitor& v) {
    v("Tag", Tag);
    v("_particle", _particle);
  }
};

class MeleeHitParticleFX {
 public:
  std::vector<HitParticle> ParticleFX;

  /// Seconds a copy stays on its target.
  static constexpr double kEffectLifetime = 1.0;

  void fields(eng::FieldVisitor& v) { v("ParticleFX", ParticleFX); }
  /// A playing copy of every entry for `tag`, attached to `target` at its origin.
  void SpawnParticleAtTarget(eng::Transform& target, std::string_view tag);
};
