#pragma once
// A firearm: while it is the weapon in hand it fires as long as the fire input is held, limited
// by its fire rate and magazine, casting a ray from the weapon camera or launching a pooled
// projectile, and mirrors its state into the state manager.
#include <string>

#include "engine/data/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Behaviour.h"
#include "weapons/AddForceToRigidbodies.h"
#include "weapons/BulletHits.h"
#include "weapons/IronSight.h"
#include "weapons/MuzzleFlash.h"
#include "weapons/RecoilSpring.h"
#include "weapons/Shoot.h"
#include "weapons/ShellEjector.h"
#include "weapons/ShootingType.h"
#include "weapons/WeaponSounds.h"
#include "weapons/WeaponState.h"

namespace eng {
class Camera;
}
class WeaponHandler;
class WeaponProceduralVantor;
struct ProceduralReload;
struct ProceduralEquipSway;

class WeaponShooter : public eng::Behaviour {
 public:
  std::string WeaponName = "Weapon 1";
  /// Owned and usable in this level; the weapon handler honours it.
  bool isAvailable = true;
  WeaponState weaponState = WeaponState::Idle;
  ::ShootingType ShootingType = ::ShootingType::Raycast;
  /// The weapon camera among the parents; shots and pushes start there.
  eng::Ref<eng::Camera> weaponCam;
  ::Shoot shooterProperties;
  AddForceToRigidbodies addForceProperties;
  MuzzleFlash muzzleProperties;
  BulletHits bulletHitProperties;
  RecoilSpring recoilProperties;
  WeaponSounds weaponSoundProperties;
  IronSight ironSightProperties;
  /// Spent casings thrown out by each shot (none unless a pool is named).
  ShellEjector shellEjectProperties;
  /// The records of this weapon's WeaponProceduralVantor, taken before the first frame.
  ProceduralReload* _weaponReload = nullptr;
  ProceduralEquipSway* _equipSway = nullptr;
  /// Index in the weapon handler's list.
  int Weapon_ID = 0;
  eng::Ref<WeaponHandler> _weaponHandler;

  /// Fixed damage of a hit on an object carrying a HealthScript, before the dispatch.
  static constexpr int kHealthScriptDamage = 10;
  /// Camera shake of a ray hit: duration (1 / fireRate) / kShakeDurationDivisor, decrease factor.
  static constexpr float kShakeDurationDivisor = 5;
  static constexpr float kShakeDecreaseFactor = 0.3f;
  /// Fade into the recoil clip, seconds.
  static constexpr float kRecoilFade = 0.05f;
  /// Damage handed to a pooled rocket fired by the player.
  static constexpr int kRocketDamage = 500;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onPhysicsStep() override;

  void setisAvaileble(bool val);
  /// A trigger pull: at most one shot.
  void Shoot();
  void ShootWeapon();
  void ShootVIARaycast();
  void ShootVIAProjectile();
  /// Resolves a hit: the fixed HealthScript damage, impact effects, the damage table and the push.
  void OnHit(const eng::RayHit& hit);
  void SetWeaponState();
  void WeaponRecoil();

 private:
  eng::Ref<WeaponProceduralVantor> motion_;
};
