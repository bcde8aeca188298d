#pragma once
// A player with a weapon camera and firearms, the ammunition manager with its HUD labels, the
// state manager and physics, stepped in whole physics steps of 0.02 s. The player controller is
// switched off, so tests set its inputs by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Text.h"
#include "player/VantorFPSController.h"
#include "player/gc_StateManager.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponProceduralVantor.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

namespace weaponstest {

class WeaponsFixture : public ::testing::Test {
 protected:
  WeaponsFixture();
  ~WeaponsFixture() override;

  /// A firearm under the weapon camera, entered in the handler's list (before start()).
  WeaponShooter& addGun(const std::string& name, bool available = true);
  /// Activates the player and creates the state manager.
  void start();
  /// start(), then runs until entry 0 is raised and idle in the hand.
  void startReady();
  /// Runs until no weapon is being raised or lowered (at most `seconds`).
  void settle(double seconds = 5);
  /// A static box of 1 m with `tag`, on the weapon camera's line of sight `distance` metres ahead.
  eng::SceneObject& target(const std::string& name, const std::string& tag, float distance = 5);
  /// Runs `n` frames of one physics step each.
  void steps(int n = 1) { world.step(n, 0.02); }

  VantorFPSInputs& inputs() { return controller->Inputs; }
  WeaponShooter& shooter(std::size_t entry);
  eng::SceneObject& weaponObject(std::size_t entry) { return *handler->Weapons[entry].WeaponObject; }
  Shoot& record(std::size_t entry) { return shooter(entry).shooterProperties; }

  eng::TestWorld world;
  eng::PhysicsWorld& physics;
  gc_AmmoManager* ammo = nullptr;
  eng::Text* magazineText = nullptr;
  eng::Text* reserveText = nullptr;
  eng::Text* separatorText = nullptr;
  eng::SceneObject* player = nullptr;
  VantorFPSController* controller = nullptr;
  WeaponHandler* handler = nullptr;
  eng::Camera* mainCamera = nullptr;
  eng::SceneObject* weaponCamera = nullptr;
  gc_StateManager* states = nullptr;
};

}  // namespace weaponstest
