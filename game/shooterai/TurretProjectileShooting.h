#pragma once
// A turret's rocket launcher: at the fire rate, one volley of homing rockets from the projectile
// pool, one from every launch point, each with its own muzzle flash.
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class SceneObject;
}
class Turret;

class TurretProjectileShooting {
 public:
  eng::Ref<eng::SceneObject> TurretGun;
  eng::Ref<Turret> turret;

  void fields(eng::FieldVisitor&) {}
  void InitializeTurretProjectileShooting(eng::SceneObject* gun, Turret& owner);
  /// One physics step of firing; `target` is not used: the rockets take the turret's own target.
  void ShootTarget(eng::SceneObject* target);
  /// One shot sound per volley.
  void PlayFireSound();
  /// One rocket from every launch point, homing on Target, else cachedTarget.
  void SpawnProjectile();
};
