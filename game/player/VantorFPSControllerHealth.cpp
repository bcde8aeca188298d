// The player controller's health operations: healing, the effects of a hit, and death.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "player/gc_PlayerHealthManager.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"
#include "weapons/HitReceivers.h"

namespace {
// The shake a hit gives runs down at this rate per second.
constexpr float kHitShakeDecrease = 0.3f;
// Side of the box collider a dropped weapon falls with, metres.
constexpr float kDroppedWeaponBox = 0.5f;
}  // namespace

void VantorFPSController::HealthkitPickup(int amount) {
  Health.currentHealth = std::clamp(Health.currentHealth + amount, 0, Health.Health);
  if (gc_PlayerHealthManager* display = gc_PlayerHealthManager::Instance.get()) {
    display->currentHealth = Health.currentHealth;
    startRoutine(display->LerpHealthSlider(false), "LerpHealthSlider");
  }
}

void VantorFPSController::TakeDamageEffect() {
  if (Health.deathVantor.insideCoroutine) return;
  if (CameraController* cam = camController.get())
    startRoutine(cam->ShakeCamera(Health.ShakeDuration, Health.ShakeAmount, kHitShakeDecrease), "ShakeCamera");
  startRoutine(Health.ShowDamageVignette(), "ShowDamageVignette");
  if (gc_PlayerHealthManager* display = gc_PlayerHealthManager::Instance.get())
    display->LerpSliders(Health.currentHealth);
  Health.PlaySound(Health.HitSounds);
}

void VantorFPSController::Die() {
  Health.isDead = true;
  // Death is shown at normal speed even when the game was slowed (iron sight).
  eng::time().setScale(1);
  Health.PlaySound(Health.DeathSounds);

  if (auto* cam = object().getComponentInChildren<CameraController>()) cam->setEnabled(false);
  if (auto* motion = object().getComponentInChildren<WeaponProceduralVantor>()) motion->setEnabled(false);
  if (auto* firearm = object().getComponentInChildren<WeaponShooter>()) firearm->setEnabled(false);
  dropWeapon();

  if (gc_PlayerHealthManager* display = gc_PlayerHealthManager::Instance.get())
    display->LerpSliders(Health.currentHealth);
  startRoutine(Health.ShowDamageVignette(), "ShowDamageVignette");
  startRoutine(Health.deathVantor.DeathVantorCoroutine(_camera.get()), "DeathVantorCoroutine");
  if (gc_PlayerHealthManager* display = gc_PlayerHealthManager::Instance.get()) display->DisableUI();
  // Disabling leaves routines running; a death with hit points left (an explosion) would keep walking.
  stopRoutine("PlayFootSound");
  setEnabled(false);
}

void VantorFPSController::dropWeapon() {
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
  eng::SceneObject* w = ammo ? ammo->_currentWeapon.get() : nullptr;
  if (!w) return;
  const DeathVantor& death = Health.deathVantor;
  if (!death.dismemberWeapon) {
    w->setActive(false);
    return;
  }
  ammo->_currentWeapon.reset();
  w->addComponent<eng::BoxCollider>().setSize(eng::Vec3{kDroppedWeaponBox});
  eng::Transform& t = w->transform();
  auto* body = w->getComponent<eng::RigidBody>();
  if (!body) {
    body = &w->addComponent<eng::RigidBody>();
    body->addForce(t.forward() * death.WeaponDismembermentForce, eng::ForceMode::Impulse);
  }
  // A torque about the weapon's own axes, given here in world axes.
  body->addTorque(t.transformDirection(t.forward() * death.WeaponDismembermentForce), eng::ForceMode::Impulse);
  t.setParent(nullptr);
  // Back on the world's layer, so the weapon camera no longer draws it over everything.
  w->setLayerRecursive(std::max(0, eng::project().layer("Default")));
}

namespace {

void takePlayerHit(VantorFPSController& player, const Hit& hit) {
  if (hit.shooter) player.Health.OnDamageFrom(hit.damage, hit.shooter->transform().position());
  else player.Health.OnDamage(hit.damage);
}

}  // namespace

ZED_HIT_RECEIVER({.name = "VantorFPSController", .tag = "Player", .order = 50, .receive = &HitReceivers::ReceiveOn<VantorFPSController, &takePlayerHit>, .warnWhenMissing = true});
