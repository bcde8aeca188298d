/*
 * Drives a turret that fires at a target, keeps firing at a remembered one for a while and
 * otherwise spins its gun. onWake initialises the parts before it starts the search routine and
 * joins the level; onPhysicsStep then chooses among the three behaviours. ShootTurret passes the
 * target to the ray or projectile part by ShootingType and turns the gun.
 */
#include "shooterai/Turret.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "shooterai/ShooterAIConventions.h"
#include "weapons/HitReceivers.h"
#include "world/Healthbar.h"

ENG_COMPONENT(Turret);
ENG_OPERATION(Turret, InitializeTurret);

namespace {
constexpr std::string_view kTurretTag = "Turret";
}

void Turret::fields(eng::FieldVisitor& v) {
  v("ShootingType", ShootingType);
  v("TurretGun", TurretGun);
  v("rotationSpeed", rotationSpeed);
  v("followSpeed", followSpeed);
  v("cooldownTimer", cooldownTimer);
  v("_turretAI", _turretAI);
  v("_shooterProperties", _shooterProperties);
  v("_turretHealth", _turretHealth);
  v("_TurretRaycastShooting", _TurretRaycastShooting);
  v("_TurretProjectileShooting", _TurretProjectileShooting);
  v("propertyTab", propertyTab);
  v("OnTurretDestroy", OnTurretDestroy);
}

void Turret::setHealthbar(Healthbar* bar) { _turretHealth.healthBar.reset(bar); }

void Turret::onWake() {
  object().tag = std::string(kTurretTag);
  if (!TurretGun) eng::log::warnOnce("Turret \"" + object().name + "\" has no TurretGun: it neither turns nor fires");
  if (ShootingType == ShootingType::Projectile && _shooterProperties.ProjectilePoint.empty())
    eng::log::warnOnce("Turret \"" + object().name + "\" fires rockets but has no ProjectilePoint");
  InitializeTurret();
  startRoutine(_turretAI.SearchTargetsCoroutine(), "SearchTargetsCoroutine");
  JoinLevel(scene());
}

// The parts receive the gun as it is now, possibly null, together with this turret.
void Turret::InitializeTurret() {
  _shooterProperties.InitializeShooterProperties(*this, ShootingType);
  eng::SceneObject* gun = TurretGun.get();
  _TurretRaycastShooting.InitializeTurretRaycastShooting(gun, *this);
  _TurretProjectileShooting.InitializeTurretProjectileShooting(gun, *this);
  _turretAI.InitializeTurretAI(gun, *this);
  _turretHealth.InitializeTurretHealth(gun, *this);
}

// A live Target comes first and restarts the cooldown; the remembered target is used only without
// one.
void Turret::onPhysicsStep() {
  if (Target && Target->activeInHierarchy()) {
    ShootTurret(*Target);
    _timer = 0;
  } else if (cachedTarget && cachedTarget->activeInHierarchy()) {
    ShootTurret(*cachedTarget);
    // With a cooldown of 1 s and steps of 0.02 s, the timer reaches 1 after 50 steps and the 51st
    // shoots once more, then forgets the target. The epsilon absorbs rounding in the sum.
    if (_timer + eng::kTimeEpsilon >= cooldownTimer) {
      _timer = 0;
      cachedTarget.reset();
    } else {
      _timer += eng::time().delta();
    }
  } else if (eng::SceneObject* gun = TurretGun.get()) {
    eng::Vec3 e = gun->transform().localEulerAngles();
    // Added per step without a time factor: a speed of 0.5 adds 25 over 50 steps.
    e.y += rotationSpeed;
    gun->transform().setLocalEulerAngles(e);
  }
}

// Shooting comes before the turn, so the gun still has the previous step's rotation when the shot
// is requested.
void Turret::ShootTurret(eng::SceneObject& target) {
  if (ShootingType == ShootingType::Projectile)
    _TurretProjectileShooting.ShootTarget(&target);
  else
    _TurretRaycastShooting.ShootTarget(&target);
  eng::SceneObject* gun = TurretGun.get();
  if (!gun) return;
  const eng::Vec3 to = shooterai::bodyCentre(target) - gun->transform().position();
  // A target centred exactly on the gun gives no direction to turn to.
  if (eng::mathx::length(to) <= 0) return;
  const eng::Quat look = eng::mathx::lookRotation(to, eng::kUp);
  // followSpeed limits the turn of a single step, so the gun swings towards the target over
  // several steps.
  gun->transform().setRotation(eng::mathx::rotateTowards(gun->transform().rotation(), look, followSpeed));
}

void Turret::reportDestroyed() { ReportKill(scene()); }

// Height of the gun above the turret's base: a gun at 3.5 on a turret at 2 gives 1.5.
float Turret::enemyAimHeight() const {
  const eng::SceneObject* gun = TurretGun.get();
  return gun ? gun->transform().position().y - transform().position().y : kDefaultAimHeight;
}

namespace {

void takeTurretHit(Turret& turret, const Hit& hit) { turret._turretHealth.onDamage(hit.damage, hit.shooter); }

bool isTurret(const eng::SceneObject& o) { return o.getComponent<Turret>() != nullptr; }

}  // namespace

// The tag has to equal kTurretTag, which onWake writes on the object.
ZED_HIT_RECEIVER({.name = "Turret", .tag = "Turret", .order = 30, .receive = &HitReceivers::ReceiveOn<Turret, &takeTurretHit>, .isAutoFireTarget = &isTurret});
