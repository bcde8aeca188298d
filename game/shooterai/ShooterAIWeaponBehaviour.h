#pragma once
// A soldier's rifle: each shot flashes, sounds and casts one ray at the target; a ray that strikes
// something with the target's tag deals a random amount of damage to the target. While the soldier
// fires, a noise sphere of its sight range lets zombies and enemy soldiers hear it.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "shooterai/ShooterAIStates.h"
#include "weapons/hitInfo.h"

namespace eng {
class Animator;
class SphereCollider;
}  // namespace eng
class MorviZombieStateManager;
class ShooterAIStateManager;
class Turret;
class VantorFPSController;

class ShooterAIWeaponBehaviour {
 public:
  /// The gun; without it the soldier never shoots.
  eng::Ref<eng::SceneObject> weaponObject;
  eng::Ref<eng::SceneObject> muzzleLocation;
  eng::Ref<eng::SceneObject> muzzleFlash;
  eng::AssetRef<eng::AudioClip> FireSound;
  eng::AssetRef<eng::AudioClip> ReloadSound;
  eng::Ref<eng::SceneObject> myAwarenessTrigger;
  int Ammo = 20;
  int maxDamage = 10;
  int minDamage = 5;
  /// Impact effects: 0 the player, 1 a zombie, 2 a soldier, 3 a turret.
  std::vector<hitInfo> HitParticle;
  eng::Ref<ShooterAIStateManager> _stateManager;
  eng::Ref<eng::SceneObject> _cacheMuzzleFX;
  int cacheAmmo = 0;

  /// Length of a shot's ray (m).
  static constexpr float kShotRange = 100;
  /// Height above a soldier's, zombie's or turret's position that a shot aims at (m).
  static constexpr float kAimHeight = 1;

  void fields(eng::FieldVisitor& v);
  /// Magazine size, the muzzle flash copy, "Unarmed" without a gun, the noise sphere.
  void Initialize(ShooterAIStateManager& manager, eng::Animator* animator);
  /// Creates the inactive "AwarenessTrigger" noise sphere.
  void InitializeAudioTarget();
  /// The noise sphere is on, with the sight range, only in `Firing`.
  void SetAwarenessTriggerVisibility(ShooterAIStates state);
  void RefillAmmo() { Ammo = cacheAmmo; }
  /// One shot at each kind of target.
  void ShootTarget(VantorFPSController& target);
  void ShootTarget(ShooterAIStateManager& target);
  void ShootTarget(Turret& target);
  void ShootTarget(MorviZombieStateManager& target);

 private:
  /// Flash, sound and the ray towards `aim`; the struck collider's object when its tag is `tag`.
  eng::SceneObject* fire(eng::Vec3 aim, std::string_view tag, std::size_t effect);
  int rollDamage() const;
  eng::SphereCollider* noiseSphere() const;
};
