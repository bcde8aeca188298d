/*
 * Turns the current player and weapon states into the radius of a trigger sphere that travels with
 * the player. Waking finds the player by tag and attaches the sphere; each physics step then sets
 * its radius afresh from the states. The player controller writes currentPlayerState and, at its
 * start, radiusWhileRunning.
 */
#include "player/gc_StateManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "items/Inventory.h"
#include "weapons/gc_AmmoManager.h"

ENG_COMPONENT(gc_StateManager);
ENG_OPERATION(gc_StateManager, AddTriggerToPlayer);
ENG_OPERATION(gc_StateManager, SetTriggerRadius);

void gc_StateManager::fields(eng::FieldVisitor& v) {
  v("sensorRadius", sensorRadius);
  v("radiusWhileRunning", radiusWhileRunning);
  v("radiusWhileShooting", radiusWhileShooting);
}

void gc_StateManager::onWake() {
  // Must come before AddTriggerToPlayer(), which gives up when no player is set.
  Player.reset(scene().findWithTag("Player"));
  Instance.reset(this);
  AddTriggerToPlayer();
}

void gc_StateManager::AddTriggerToPlayer() {
  if (!Player) {
    eng::log::warn("gc_StateManager: no object tagged \"Player\", so the player makes no noise");
    return;
  }
  eng::SceneObject& sensor = scene().create("Awareness Sensor", &Player->transform());
  sensorCollider.reset(&sensor);
  auto& sphere = sensor.addComponent<eng::SphereCollider>();
  sphere.setTrigger(true);
  sphere.setRadius(0);
  // A kinematic body makes the sphere a moving trigger, so sensors without bodies notice it too.
  auto& body = sensor.addComponent<eng::RigidBody>();
  body.setKinematic(true);
  body.setUseGravity(false);
  sensor.setLayer(kSensorLayer);
  sensor.tag = "AwarenessTrigger";
  // Centres the sphere on the player; as a child object it then follows without further code.
  sensor.transform().setLocalPosition(eng::Vec3{0});
  sensor.transform().setLocalRotation(eng::kIdentity);
}

void gc_StateManager::SetTriggerRadius(float radius) {
  // The field is overwritten along with the collider, so a configured sensorRadius lasts only
  // until the first physics step.
  sensorRadius = radius;
  if (sensorCollider)
    if (auto* sphere = sensorCollider->getComponent<eng::SphereCollider>()) sphere->setRadius(radius);
}

void gc_StateManager::onPhysicsStep() {
  // Starting from silence lets each early return below simply mean that nothing is heard.
  SetTriggerRadius(0);
  const bool firing = currentWeaponState == WeaponState::Firing;
  // Firing takes precedence over running, so a player doing both is given the shooting radius, not
  // the larger or the sum of the two.
  if (currentPlayerState == PlayerStates::Running && !firing) {
    SetTriggerRadius(radiusWhileRunning);
    return;
  }
  if (!firing) return;
  // A Firing state with no rounds left, or during a reload or weapon change, stays silent, even
  // while running. Without an ammo manager this check is skipped and firing is heard.
  if (const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get())
    if (ammo->isReloading || ammo->isEquipping || ammo->currentWeaponCurrentAmmo == 0) return;
  if (const Inventory* inv = Inventory::Instance.get(); inv && inv->inventoryIsOpen) return;
  SetTriggerRadius(radiusWhileShooting);
}
