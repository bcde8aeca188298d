#pragma once
// A turret's health: every hit turns the turret on its attacker for a few seconds; the hit that
// takes the last of its health destroys it once (the gun disappears in an explosion, the level
// counts one kill, the base stays).
#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class Healthbar;
class Turret;

class TurretHealth {
 public:
  int Health = 100;
  eng::Ref<eng::SceneObject> deathExplosionFX;
  eng::AssetRef<eng::AudioClip> deathSFX;
  eng::Ref<eng::SceneObject> TurretGun;
  /// The explosion copy made at wake-up, under the turret's root.
  eng::Ref<eng::SceneObject> deathFx;
  eng::Ref<Turret> turret;
  /// The floating bar over the turret (it sets itself here when it starts); optional.
  eng::Ref<Healthbar> healthBar;

  void fields(eng::FieldVisitor& v);
  /// Stores the gun and the turret and prepares the stopped explosion at the gun.
  void InitializeTurretHealth(eng::SceneObject* gun, Turret& owner);
  /// Takes `amt` hit points from `attacker` (may be null) while the turret still has health; the
  /// turret fires back at the attacker either way.
  void onDamage(int amt, eng::SceneObject* attacker);
  /// The destruction (once).
  void KillTurret();

 private:
  bool killed_ = false;
};
