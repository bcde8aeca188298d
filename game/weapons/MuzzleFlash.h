#pragma once
// The flash at a firearm's barrel end; projectiles also start at its location.
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class ParticleEffect;
}

struct MuzzleFlash {
  /// Effect template (designer-set).
  eng::Ref<eng::SceneObject> muzzleFlash;
  /// The barrel's end.
  eng::Ref<eng::SceneObject> muzzleFlashLocation;
  /// The copy made before the first frame.
  eng::Ref<eng::SceneObject> flash;

  void fields(eng::FieldVisitor& v);
  /// Copies the template under the location, on the "Weapon" layer (it and its direct children).
  void SpawnMuzzleFlash();
  /// Plays the copy with its children.
  void PlayMuzzleFlash();
};
