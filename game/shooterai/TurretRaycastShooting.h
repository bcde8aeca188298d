#pragma once
// A turret's hit-scan gun: at the fire rate, one ray along the barrel; whatever it strikes shows
// the impact effect of its tag and the player, a zombie or a soldier it strikes takes a random
// amount of damage.
#include <string_view>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class SceneObject;
}
class Turret;

class TurretRaycastShooting {
 public:
  eng::Ref<eng::SceneObject> TurretGun;
  eng::Ref<Turret> turret;

  void fields(eng::FieldVisitor&) {}
  void InitializeTurretRaycastShooting(eng::SceneObject* gun, Turret& owner);
  /// One physics step of firing; `target` is not used: the shot goes where the barrel points.
  void ShootTarget(eng::SceneObject* target);
  void PlayFireSound();
  /// The impact effects of every `bulletHit` row for `tag`, at `point` facing along `normal`.
  void ShowHitFX(std::string_view tag, eng::SceneObject& hitObject, eng::Vec3 point, eng::Vec3 normal);
};
