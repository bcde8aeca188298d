/*
 * Runs a firearm from the physics step: advance the fire timer, settle the recoil, try to shoot,
 * update the aim, then publish the state. A shot passes the gates in Shoot, spends a round, plays
 * its effects and goes out as a ray or a pooled projectile. Rays and the bullets of
 * WeaponProjectile meet again in OnHit, which deals the damage and the push. The reload and equip
 * records belong to the weapon's WeaponProceduralVantor and are only borrowed here.
 */
#include "weapons/WeaponShooter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "items/Inventory.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "player/gc_StateManager.h"
#include "shooterai/TurretProjectile.h"
#include "weapons/HealthScript.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponProjectile.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(WeaponShooter);
ENG_OPERATION(WeaponShooter, setisAvaileble);

namespace {
/// Hip field of view assumed when the scene has no main camera (degrees).
constexpr float kFallbackFieldOfView = 60;

// Null without a player controller; callers then treat every input as released.
VantorFPSInputs* playerInputs() {
  VantorFPSController* player = VantorFPSController::Instance.get();
  return player ? &player->Inputs : nullptr;
}
}  // namespace

// `motion_`, `_weaponReload` and `_equipSway` are not visited, because onFirstFrame looks them up
// again.
void WeaponShooter::fields(eng::FieldVisitor& v) {
  v("WeaponName", WeaponName);
  v("isAvailable", isAvailable);
  v("weaponState", weaponState);
  v("ShootingType", ShootingType);
  v("weaponCam", weaponCam);
  v("shooterProperties", shooterProperties);
  v("addForceProperties", addForceProperties);
  v("muzzleProperties", muzzleProperties);
  v("bulletHitProperties", bulletHitProperties);
  v("recoilProperties", recoilProperties);
  v("weaponSoundProperties", weaponSoundProperties);
  v("ironSightProperties", ironSightProperties);
  v("shellEjectProperties", shellEjectProperties);
  v("Weapon_ID", Weapon_ID);
  v("_weaponHandler", _weaponHandler);
}

void WeaponShooter::setisAvaileble(bool val) { isAvailable = val; }

void WeaponShooter::onFirstFrame() {
  muzzleProperties.SpawnMuzzleFlash();
  weaponSoundProperties.source.reset(&object().addComponent<eng::AudioSource>());
  const eng::Camera* mainCam = eng::Camera::main();
  ironSightProperties.Init(mainCam ? mainCam->fieldOfView : kFallbackFieldOfView, eng::time().scale(), object());
  _weaponHandler.reset(object().getComponentInParent<WeaponHandler>());
  weaponCam.reset(object().getComponentInParent<eng::Camera>());
  // Must be found before recoilProperties.Initialize, which receives it. It may be null.
  motion_.reset(object().getComponent<WeaponProceduralVantor>());
  recoilProperties.Initialize(object(), this, motion_.get());
  if (WeaponProceduralVantor* motion = motion_.get()) {
    // These point into members of the motion component and are valid only while it lives;
    // onPhysicsStep clears them once it is gone.
    _weaponReload = &motion->_weaponReload;
    _equipSway = &motion->_equipSway;
    _equipSway->equipSound = weaponSoundProperties.equipSound;
    _equipSway->linkSounds(*this);
  } else {
    eng::log::warnOnce(fmt::format("WeaponShooter \"{}\": no WeaponProceduralVantor on the weapon", WeaponName));
  }
  if (gc_StateManager* states = gc_StateManager::Instance.get())
    states->radiusWhileShooting = shooterProperties.HearRange;

  if (weaponSoundProperties.fireSound.empty())
    eng::log::warnOnce(fmt::format("WeaponShooter \"{}\": no fire sound", WeaponName));
  if (!weaponCam) eng::log::warnOnce(fmt::format("WeaponShooter \"{}\": no camera above the weapon", WeaponName));
  if (recoilProperties.RecoilType == AnimationType::Animation && !recoilProperties.RecoilAnimation)
    eng::log::warnOnce(fmt::format("WeaponShooter \"{}\": animated recoil without a clip player", WeaponName));
}

void WeaponShooter::onPhysicsStep() {
  // The raw pointers cannot tell that their owner was destroyed, so the reference is checked
  // before either is used in this step.
  if (!motion_) {
    _weaponReload = nullptr;
    _equipSway = nullptr;
  }
  // Counted before the equip check, so the fire interval also runs down while the weapon is being
  // raised.
  shooterProperties._timer += eng::time().delta();
  // Nothing below runs during the equip motion: no shot, no aiming, and `weaponState` keeps its
  // last value.
  if (_equipSway && _equipSway->isEquipSway) return;
  recoilProperties.returnToRot_Shooter();
  VantorFPSInputs* inputs = playerInputs();
  if (inputs && inputs->shootInput) Shoot();
  if (ironSightProperties.useIronsight) {
    gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    const bool busy = ammo && (ammo->isReloading || ammo->isEquipping);
    // Reloading, equipping or an open inventory input counts as not aiming, even with the aim
    // input held. startTween is still called with false, so the sight is told to leave the aim.
    const bool aim = inputs && inputs->ironsightInput && !busy && !inputs->inventoryInput;
    ironSightProperties.startTween(*this, aim);
  }
  // Comes after Shoot, so during a shot `weaponState` still holds the previous step's value.
  SetWeaponState();
}

// Called on every step while the fire input is held. A refused pull costs nothing: ammo, timer and
// effects are touched only after all the gates have passed.
void WeaponShooter::Shoot() {
  Inventory* inventory = Inventory::Instance.get();
  if (inventory && inventory->inventoryIsOpen) return;
  if (_weaponReload && _weaponReload->currentlyReloading) return;
  // Due within the clock's tolerance, so five 0.02 s steps reach a 0.1 s interval.
  if (shooterProperties._timer + eng::kTimeEpsilon < 1.0 / shooterProperties.fireRate) return;
  // An empty magazine returns without resetting the timer, so the first shot after a refill does
  // not wait another interval.
  shooterProperties.canShoot = shooterProperties.currentAmmo > 0;
  if (!shooterProperties.canShoot) return;
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) {
    // The manager does the counting and its result replaces the weapon's own count, so the round
    // must not be subtracted here as well.
    shooterProperties.currentAmmo = ammo->ReduceAmmo();
  } else {
    eng::log::warnOnce("WeaponShooter: no gc_AmmoManager in the scene; the magazine counts on its own");
    --shooterProperties.currentAmmo;
  }
  // Time beyond the interval is dropped, not carried over. With 0.02 s steps and a fireRate of 8,
  // the 0.125 s interval is first passed at 0.14 s, so shots come every seven steps.
  shooterProperties._timer = 0;
  muzzleProperties.PlayMuzzleFlash();
  shellEjectProperties.Eject();
  WeaponRecoil();
  weaponSoundProperties.PlayAudio(weaponSoundProperties.fireSound, true, transform().position());
  // Runs last, so a shot that hits nothing has still used its round and played its effects.
  ShootWeapon();
}

void WeaponShooter::WeaponRecoil() {
  if (recoilProperties.RecoilType == AnimationType::Procedural) {
    recoilProperties.Recoil();
    // Recoil kicks the weapon, and this routine brings it back over the following steps.
    startRoutine(recoilProperties.returnToPos(recoilProperties.speed), "returnToPos");
    return;
  }
  eng::ClipPlayer* clips = recoilProperties.RecoilAnimation.get();
  if (!clips) return;
  const std::string& name = recoilProperties.FireRecoilAnimationName;
  clips->setSpeed(name, recoilProperties.AnimationSpeed);
  clips->crossFade(name, kRecoilFade);
  // Restarts the clip for each shot, even when the previous shot's recoil is still playing.
  clips->rewind(name);
}

void WeaponShooter::ShootWeapon() {
  if (ShootingType == ::ShootingType::Raycast)
    ShootVIARaycast();
  else
    ShootVIAProjectile();
}

// Aims from the camera and not from the muzzle, so the ray follows the view. A miss ends here and
// does not shake the camera.
void WeaponShooter::ShootVIARaycast() {
  if (!weaponCam) return;
  const eng::Transform& cam = weaponCam->transform();
  eng::RayHit hit;
  if (!eng::physics::raycast(cam.position(), cam.forward(), hit, shooterProperties.ShootRange,
                             shooterProperties.hitMask))
    return;
  OnHit(hit);
  if (!shooterProperties.shakeCamera) return;
  eng::Camera* mainCam = eng::Camera::main();
  CameraController* shaker = mainCam ? mainCam->object().getComponent<CameraController>() : nullptr;
  if (!shaker) return;
  // At a fireRate of 10 this gives 0.1 / 5 = 0.02 s, so the shake ends well before the next shot
  // is due.
  const float duration = (1.0f / shooterProperties.fireRate) / kShakeDurationDivisor;
  startRoutine(shaker->ShakeCamera(duration, shooterProperties.shakeAmount, kShakeDecreaseFactor), "ShakeCamera");
}

void WeaponShooter::ShootVIAProjectile() {
  ProjectilesPooler* pooler = ProjectilesPooler::Instance.get();
  if (!pooler) {
    eng::log::warnOnce("WeaponShooter: no ProjectilesPooler in the scene; projectile shots are lost");
    return;
  }
  const eng::SceneObject* muzzle = muzzleProperties.muzzleFlashLocation.get();
  // Without a muzzle location the projectile starts at the weapon's own position.
  const eng::Vec3 start = muzzle ? muzzle->transform().position() : transform().position();
  eng::SceneObject* projectile = pooler->SpawnFromPool(shooterProperties.ProjectileName, start, eng::kIdentity);
  // The round is already spent at this point, so a pool that yields nothing loses the shot.
  if (!projectile) return;
  // The pooled object's components decide how it is launched: a WeaponProjectile keeps a reference
  // to this weapon and reports its hit back through OnHit, while a TurretProjectile gets its force
  // and damage up front.
  if (auto* bullet = projectile->getComponent<WeaponProjectile>())
    bullet->Initialize(shooterProperties.ProjectileForce, bulletHitProperties, *this);
  if (auto* rocket = projectile->getComponent<TurretProjectile>()) {
    // A player's rocket never homes: drop any target kept from a turret's earlier flight.
    rocket->Target.reset();
    rocket->InitializeProjectile(shooterProperties.ProjectileForce, 0, nullptr, {}, kRocketDamage, nullptr);
  }
}

void WeaponShooter::OnHit(const eng::RayHit& hit) {
  if (!hit.object) return;
  eng::SceneObject& target = *hit.object;
  // Searches the parents too, so a hit on a child collider reaches the health of the whole object.
  // This fixed damage comes in addition to GiveDamage below.
  if (auto* health = target.getComponentInParent<HealthScript>()) health->DecreaseHealth(kHealthScriptDamage);
  bulletHitProperties.SpawnBulletHits(target, hit.point, hit.normal);
  bulletHitProperties.GiveDamage(target, &object(), hit.point);
  // The push follows the camera's view, for bullets as well as rays. Objects without a rigid body
  // are skipped.
  if (hit.body && addForceProperties.applyForce && weaponCam)
    hit.body->addForce(weaponCam->transform().forward() * addForceProperties.forceAmount, eng::ForceMode::Force);
}

void WeaponShooter::SetWeaponState() {
  const VantorFPSInputs* inputs = playerInputs();
  // Follows the input and not the shots: holding fire with an empty magazine still reads as
  // Firing.
  weaponState = inputs && inputs->shootInput ? WeaponState::Firing : WeaponState::Idle;
  // Checked after the input so that Reloading wins when fire is held during a reload.
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get(); ammo && ammo->isReloading)
    weaponState = WeaponState::Reloading;
  if (gc_StateManager* states = gc_StateManager::Instance.get()) states->currentWeaponState = weaponState;
}
