#pragma once
// A stationary turret: a base with a gun that sweeps on the spot while it sees nothing, turns
// towards what it sees and fires hit-scan bullets or homing rockets, and goes on firing at its
// last target or attacker for `cooldownTimer` seconds. It counts as one of the level's enemies
// from its wake-up and reports one kill when destroyed.
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "level/CountedEnemy.h"
#include "shooterai/TurretAI.h"
#include "shooterai/TurretHealth.h"
#include "shooterai/TurretProjectileShooting.h"
#include "shooterai/TurretRaycastShooting.h"
#include "shooterai/TurretShooterProperties.h"
#include "weapons/ShootingType.h"
#include "world/HealthbarOwner.h"

class Turret : public eng::Behaviour, public CountedEnemy, public HealthbarOwner {
 public:
  int healthbarHealth() const override { return _turretHealth.Health; }
  void setHealthbar(Healthbar* bar) override;
  int healthbarRank() const override { return kTurretRank; }
  ::ShootingType ShootingType = ::ShootingType::Raycast;
  /// The turning gun: where the turret looks and fires from; its forward is the barrel.
  eng::Ref<eng::SceneObject> TurretGun;
  eng::Ref<eng::SceneObject> Target;
  eng::Ref<eng::SceneObject> cachedTarget;
  /// Idle sweep about the gun's local vertical axis, degrees per physics step.
  float rotationSpeed = 15;
  /// Most the gun turns towards its target per physics step, degrees.
  float followSpeed = 2;
  /// Seconds the turret goes on firing at cachedTarget once it sees nothing.
  float cooldownTimer = 3;
  float _timer = 0;
  TurretAI _turretAI;
  TurretShooterProperties _shooterProperties;
  TurretHealth _turretHealth;
  TurretRaycastShooting _TurretRaycastShooting;
  TurretProjectileShooting _TurretProjectileShooting;
  int propertyTab = 0;
  eng::EventList OnTurretDestroy;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onPhysicsStep() override;

  /// Store the gun and this turret in the owned objects, make the weapon and explosion copies.
  void InitializeTurret();
  /// Fires by ShootingType, then turns the gun towards `target` by at most followSpeed degrees.
  void ShootTurret(eng::SceneObject& target);
  /// The level's kill for this turret (once; nothing when it joined no level).
  void reportDestroyed();
  /// Still standing: not destroyed and health left.
  bool alive() const { return _turretHealth.Health > 0 && !destroyRequested(); }

  eng::SceneObject& enemyObject() override { return object(); }
  bool enemyAlive() const override { return alive(); }
  std::string_view enemyKind() const override { return "turret"; }
  /// The gun's height above the base: where to aim.
  float enemyAimHeight() const override;
};
