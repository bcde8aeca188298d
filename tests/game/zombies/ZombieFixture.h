#pragma once
// A small level for the zombie tests: a 40 m floor baked into a navigation mesh, real zombies
// made from content/templates/Zombie.json, a player target, walls, paths, food and noises, on a
// test world with the physics, navigation and animation systems.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testkit/TestWorld.h"
#include "zombies/MorviZombieStateManager.h"

class GameControllerScript;
class VantorFPSController;
class WaypointsPath;

namespace zombietest {

/// Frame length of every test: one physics step per frame.
inline constexpr double kDt = 0.02;

class ZombieWorld : public ::testing::Test {
 protected:
  ZombieWorld();
  ~ZombieWorld() override;

  /// Builds the floor (and whatever walls were added) into the navigation mesh.
  void bake();
  /// A wall on the Default layer that blocks sight and carves the mesh (add before bake()).
  eng::SceneObject& wall(eng::Vec3 center, eng::Vec3 size);
  /// A zombie from the template at `at` facing `yaw` degrees; `setUp` runs before it wakes.
  MorviZombieStateManager& spawn(eng::Vec3 at, const std::function<void(MorviZombieStateManager&)>& setUp = {},
                                 float yaw = 0);
  /// A player on the "Target" layer with a capsule and a controller that runs no frames.
  VantorFPSController& player(eng::Vec3 at);
  /// A patrol path through `points` (in visiting order).
  WaypointsPath& path(const std::vector<eng::Vec3>& points);
  /// A copy of the food template.
  eng::SceneObject& food(eng::Vec3 at);
  /// A level controller without layouts (it counts enemies and kills).
  GameControllerScript& level();

  /// Warnings and errors logged so far.
  std::vector<std::string> problems() const;

  void run(double seconds) { world.run(seconds, kDt); }
  bool runUntil(const std::function<bool()>& pred, double seconds) {
    return world.runUntil(pred, static_cast<int>(seconds / kDt), kDt);
  }

  eng::TestWorld world;
  eng::PhysicsWorld& physics;
  eng::NavSystem& nav;
};

/// Distance on the ground plane.
float flatDistance(eng::Vec3 a, eng::Vec3 b);
/// Number of a named layer of the project settings.
int layerOf(const char* name);

}  // namespace zombietest
