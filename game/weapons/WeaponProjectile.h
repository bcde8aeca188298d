#pragma once
// A pooled bullet of the player's projectile weapons: pushed along the muzzle's current forward
// direction every physics step, it resolves its first contact like a hit-scan shot and goes back
// to its pool then, or after five seconds.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "weapons/BulletHits.h"

namespace eng {
class Camera;
class Collider;
class RigidBody;
}  // namespace eng
class WeaponShooter;

class WeaponProjectile : public eng::Behaviour {
 public:
  /// Force added every physics step, newtons.
  float forceAmt = 0;
  /// The firing weapon's hit settings.
  BulletHits bulletHitProperties;
  eng::Ref<eng::RigidBody> _rBody;
  eng::Ref<eng::Collider> _col;
  eng::Ref<WeaponShooter> _shooterWeapon;
  eng::Ref<eng::Camera> weaponCam;
  eng::Ref<eng::SceneObject> muzzleFlashLoc;

  /// Seconds a bullet flies at most.
  static constexpr double kLifetime = 5;
  /// Length of the ray that finds what the bullet touched.
  static constexpr float kHitRayLength = 1000;

  void fields(eng::FieldVisitor& v) override;
  void onPhysicsStep() override;
  void onTriggerEnter(eng::Collider& other) override;

  /// Called by the firing weapon right after taking the bullet from the pool.
  void Initialize(float force, const BulletHits& hits, WeaponShooter& shooter);
  /// Back to the pooler's origin, kinematic, into its pool; drops the pending timed return.
  void AddBackToQueue();

 private:
  eng::TimerId pendingReturn_;
};
