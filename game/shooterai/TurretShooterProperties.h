#pragma once
// A turret's weapon settings (both ways of firing read them) and its run-time weapon state: the
// fire-rate clock, the muzzle flash copies and the audio source its shots play on.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Types.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "shooterai/TurretBulletHit.h"
#include "weapons/ShootingType.h"

namespace eng {
class AudioSource;
class SceneObject;
}  // namespace eng
class Turret;

class TurretShooterProperties {
 public:
  eng::LayerMask hitMask = 0;
  /// Length of the hit-scan ray (m).
  float Range = 100;
  eng::Ref<eng::SceneObject> MuzzleFlashLocation;
  int maxDamage = 10;
  int minDamage = 3;
  /// Pool the rockets come from.
  std::string ProjectileName = "Rocket";
  /// Push on a rocket along its forward direction, every frame (N).
  float ForwardForce = 100;
  /// Most a rocket turns towards its target per frame (degrees).
  float RotateAmount = 3;
  eng::Ref<eng::SceneObject> explodeFX;
  eng::AssetRef<eng::AudioClip> explodeSFX;
  /// Launch points: each volley launches one rocket from every point.
  std::vector<eng::Ref<eng::SceneObject>> ProjectilePoint;
  int projectileDamage = 100;
  /// Shots or volleys per second.
  float fireRate = 5;
  eng::Ref<eng::SceneObject> _MuzzleFlash;
  std::vector<eng::AssetRef<eng::AudioClip>> fireSound;
  float maxPitch = 1;
  float minPitch = 0.75f;
  std::vector<TurretBulletHit> bulletHit;
  float _fireRateTimer = 0;
  eng::Ref<eng::SceneObject> raycastMuzzleToUse;
  std::vector<eng::Ref<eng::SceneObject>> projectileMuzzleToUse;
  eng::Ref<eng::AudioSource> source;

  void fields(eng::FieldVisitor& v);
  /// Takes the turret's audio source (adding one when it has none) and makes the muzzle flash
  /// copies for `type`.
  void InitializeShooterProperties(Turret& turret, ShootingType type);
  /// The muzzle flash copies for `type` (hit-scan: one at MuzzleFlashLocation; rockets: one per
  /// launch point).
  void InitMuzzleFlash(ShootingType type);
  /// The fire-rate gate of one physics step: adds the step time and says whether a shot is due
  /// (the clock then starts again).
  bool FireRateElapsed();
  /// One of `fireSound` at a random pitch between minPitch and maxPitch, at volume 1.
  void PlayFireSound();
  /// Plays a muzzle flash copy with its children.
  static void PlayFlash(eng::SceneObject* flash);
};
