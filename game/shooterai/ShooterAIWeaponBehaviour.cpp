/*
 * Turns a request to shoot into effects, one ray and damage. Initialize prepares a reusable muzzle
 * flash and a silent noise sphere; each ShootTarget overload then picks an aim point and calls
 * fire, which returns an object only when the ray strikes the wanted tag. Damage follows only on
 * such a hit, and the owner's DebugAimIK switches it off while effects remain. The noise sphere is
 * driven separately, by the owner's state on its physics steps.
 */
#include "shooterai/ShooterAIWeaponBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/ShooterAIStateManager.h"
#include "shooterai/Turret.h"
#include "weapons/WeaponEffects.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

namespace {
constexpr std::string_view kNoiseName = "AwarenessTrigger";
constexpr std::string_view kNoiseTag = "AwarenessTrigger";
constexpr std::string_view kNoiseLayer = "AwarenessTrigger";
// These values index HitParticle, so their order has to match the order of the entries in the
// data.
enum HitEffect : std::size_t { kPlayerHit = 0, kZombieHit = 1, kSoldierHit = 2, kTurretHit = 3 };
}  // namespace

void ShooterAIWeaponBehaviour::fields(eng::FieldVisitor& v) {
  v("weaponObject", weaponObject);
  v("muzzleLocation", muzzleLocation);
  v("muzzleFlash", muzzleFlash);
  v("FireSound", FireSound);
  v("ReloadSound", ReloadSound);
  v("Ammo", Ammo);
  v("maxDamage", maxDamage);
  v("minDamage", minDamage);
  v("HitParticle", HitParticle);
}

// The owner reference is set first because InitializeAudioTarget at the end returns without it.
void ShooterAIWeaponBehaviour::Initialize(ShooterAIStateManager& manager, eng::Animator* animator) {
  _stateManager.reset(&manager);
  // The starting ammunition becomes the magazine size that a reload restores.
  cacheAmmo = Ammo;
  // One copy is parented to the muzzle, follows it and is replayed for each shot, so firing
  // creates no new flash object.
  if (muzzleFlash && muzzleLocation) {
    eng::CloneOptions opts;
    opts.parent = &muzzleLocation->transform();
    eng::SceneObject& fx = weapons::spawnEffect(*muzzleFlash, opts);
    fx.transform().setLocalPosition(eng::Vec3(0));
    fx.transform().setLocalRotation(eng::kIdentity);
    // Stopped here so that the flash first shows with a shot.
    for (eng::ParticleEffect* effect : fx.getComponentsInChildren<eng::ParticleEffect>()) effect->stop(false, true);
    _cacheMuzzleFX.reset(&fx);
  }
  if (!weaponObject) {
    eng::log::warnOnce("Soldier \"" + manager.object().name + "\" has no weaponObject: it never shoots");
    if (animator) animator->setTrigger("Unarmed");
  }
  // The highest index is 3, so a size of 3 or less lacks at least one entry; fire skips the
  // missing ones.
  if (HitParticle.size() <= kTurretHit)
    eng::log::warnOnce("Soldier \"" + manager.object().name + "\" has fewer than four HitParticle entries: some hits show nothing");
  InitializeAudioTarget();
}

// Starts with radius 0 and inactive, so the soldier makes no noise until
// SetAwarenessTriggerVisibility sees Firing.
void ShooterAIWeaponBehaviour::InitializeAudioTarget() {
  ShooterAIStateManager* m = _stateManager.get();
  if (!m) return;
  eng::SceneObject& noise = m->scene().create(std::string(kNoiseName), &m->transform());
  noise.transform().setLocalPosition(eng::Vec3(0));
  noise.tag = std::string(kNoiseTag);
  noise.setLayer(zombies::layerNamed(kNoiseLayer));
  auto& sphere = noise.addComponent<eng::SphereCollider>();
  sphere.setRadius(0);
  sphere.setTrigger(true);
  noise.setActive(false);
  myAwarenessTrigger.reset(&noise);
}

// Looked up on each call and null once the noise object or its collider is gone, as after the
// owner's death.
eng::SphereCollider* ShooterAIWeaponBehaviour::noiseSphere() const {
  const eng::SceneObject* noise = myAwarenessTrigger.get();
  return noise ? noise->getComponent<eng::SphereCollider>() : nullptr;
}

void ShooterAIWeaponBehaviour::SetAwarenessTriggerVisibility(ShooterAIStates state) {
  ShooterAIStateManager* m = _stateManager.get();
  eng::SceneObject* noise = myAwarenessTrigger.get();
  if (!m || !noise) return;
  const bool firing = state == ShooterAIStates::Firing;
  // The radius is set before the object is switched on, so the sphere appears at full size; it is
  // rewritten on each call and follows changes of the sight range.
  if (eng::SphereCollider* sphere = noiseSphere()) sphere->setRadius(firing ? m->SightBehaviour.Range : 0);
  // Called on each running physics step, so activation is touched only when it changes.
  if (noise->activeSelf() != firing) noise->setActive(firing);
}

int ShooterAIWeaponBehaviour::rollDamage() const { return eng::rng().range(minDamage, maxDamage); }

// Flash and sound come before the ray, so a miss is still seen and heard. Null means no owner, an
// unusable position, nothing struck or another tag.
eng::SceneObject* ShooterAIWeaponBehaviour::fire(eng::Vec3 aim, std::string_view tag, std::size_t effect) {
  ShooterAIStateManager* m = _stateManager.get();
  if (!m) return nullptr;
  if (eng::SceneObject* fx = _cacheMuzzleFX.get())
    for (eng::ParticleEffect* p : fx->getComponentsInChildren<eng::ParticleEffect>()) p->play(false);
  else
    eng::log::warnOnce("Soldier \"" + m->object().name + "\": Please assign a Muzzle Flash FX");
  m->_audioManager.PlayAudioClip(FireSound);
  // Without a muzzle the ray starts at the soldier's own position.
  const eng::Vec3 from = muzzleLocation ? muzzleLocation->transform().position() : m->transform().position();
  if (!eng::mathx::finite(aim) || !eng::mathx::finite(from)) return nullptr;
  eng::RayHit hit;
  // The ray tests only the layers in the attack mask, so an obstacle on another layer does not
  // stop it.
  if (!eng::physics::raycast(from, aim - from, hit, kShotRange, m->AttackBehaviour.targetMask) || !hit.object ||
      !hit.object->compareTag(tag))
    return nullptr;
  if (effect < HitParticle.size()) HitParticle[effect].onHit(*hit.object, hit.point, hit.normal);
  return hit.object;
}

void ShooterAIWeaponBehaviour::ShootTarget(VantorFPSController& target) {
  // Our player stands on its pivot: the shot aims at the middle of its body.
  if (!fire(shooterai::bodyCentre(target.object()), target.object().tag, kPlayerHit)) return;
  // fire returns an object only when the owner exists, so `_stateManager` needs no second test
  // here or in the other overloads.
  if (!_stateManager->AimIK.DebugAimIK) target.Health.OnDamageFrom(rollDamage(), _stateManager->transform().position());
}

// A hit also provokes the struck soldier: the shooter becomes its chase target and fills its
// soldier slot, even when debug aiming withholds the damage.
void ShooterAIWeaponBehaviour::ShootTarget(ShooterAIStateManager& target) {
  if (!fire(target.transform().position() + eng::kUp * kAimHeight, target.object().tag, kSoldierHit)) return;
  ShooterAIStateManager& self = *_stateManager;
  if (!self.AimIK.DebugAimIK) target.Health.onDamage(rollDamage());
  target.ChaseBehaviour.targetPosition.reset(&self.object());
  target.AttackBehaviour.ShooterAI.reset(&self);
}

void ShooterAIWeaponBehaviour::ShootTarget(Turret& target) {
  if (!fire(target.transform().position() + eng::kUp * kAimHeight, target.object().tag, kTurretHit)) return;
  // Passes the shooter along with the damage, unlike the soldier and zombie overloads.
  if (!_stateManager->AimIK.DebugAimIK) target._turretHealth.onDamage(rollDamage(), &_stateManager->object());
}

void ShooterAIWeaponBehaviour::ShootTarget(MorviZombieStateManager& target) {
  if (!fire(target.transform().position() + eng::kUp * kAimHeight, target.object().tag, kZombieHit)) return;
  if (!_stateManager->AimIK.DebugAimIK) target.ZombieHealthStats.onDamage(rollDamage());
}
