/*
 * Builds the world the zombie tests run in and the objects they put there. The constructor adds
 * the engine systems, fixes the global state and lays the floor; tests then add walls, bake the
 * mesh and place actors, in that order. Objects that need settings first are made inactive, filled
 * in and then activated. The scene owns them all, so the returned references last only as long as
 * the object and its world.
 */
#include "ZombieFixture.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/nav/NavStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "hud/gc_Minimap.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "level/GameControllerScript.h"
#include "menus/LevelButtonScript.h"
#include "menus/MainMenuControllerScript.h"
#include "player/VantorFPSController.h"
#include "zombies/WaypointsPath.h"

namespace zombietest {

namespace {

// These statics outlive a test's world, so without the reset a test could meet the last one's
// instances or menu choices.
void resetGameStatics() {
  GameControllerScript::instance.reset();
  VantorFPSController::Instance.reset();
  gc_Minimap::Instance.reset();
  gc_PlayerDialoguesManager::Instance.reset();
  MainMenuControllerScript::GameEnviroment = 0;
  MainMenuControllerScript::SelectedLevel = 0;
  LevelButtonScript::bonusLvlInt = 0;
}

// The initialiser registers the reset once per process; the bool exists only to make it run, and
// the constructor mentions it so that it counts as used.
const bool kResetRegistered = [] {
  eng::TestWorld::addStaticReset(resetGameStatics);
  return true;
}();

}  // namespace

// Height is ignored: from (3, 5, 4) to the origin is 5.
float flatDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

int layerOf(const char* name) { return eng::project().layer(name); }

ZombieWorld::ZombieWorld()
    : physics(world.engine().addSystem<eng::PhysicsWorld>()), nav(world.engine().addSystem<eng::NavSystem>()) {
  (void)kResetRegistered;
  world.engine().addSystem<eng::AnimationSystem>();
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  eng::rng().seed(1);
  eng::time().setScale(1);
  eng::SceneObject& ground = world.scene().create("Ground");
  // The box is 1 m thick and centred at -0.5, so its top is at y 0; it reaches 20 m from the
  // origin along x and z.
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<eng::BoxCollider>().setSize({40, 1, 40});
  ground.addComponent<eng::NavStatic>();
}

// The time scale is global, so a test that changed it must not pass it on.
ZombieWorld::~ZombieWorld() { eng::time().setScale(1); }

std::vector<std::string> ZombieWorld::problems() const {
  std::vector<std::string> out;
  for (const auto& line : const_cast<eng::TestWorld&>(world).log().lines())
    if (line.level != eng::log::Level::Info) out.push_back(line.text);
  return out;
}

// A failed assertion leaves only this function, but when bake() is called from SetUp, GoogleTest
// then skips the test body.
void ZombieWorld::bake() { ASSERT_TRUE(nav.bake(world.scene())) << nav.lastError(); }

eng::SceneObject& ZombieWorld::wall(eng::Vec3 center, eng::Vec3 size) {
  eng::SceneObject& w = world.scene().create("Wall");
  // `center` is the middle of the box, so a wall 2 m high standing on the floor needs y 1.
  w.transform().setPosition(center);
  w.addComponent<eng::BoxCollider>().setSize(size);
  w.addComponent<eng::NavStatic>().walkable = false;
  return w;
}

MorviZombieStateManager& ZombieWorld::spawn(eng::Vec3 at, const std::function<void(MorviZombieStateManager&)>& setUp,
                                            float yaw) {
  eng::SceneObject* t = world.scene().templateObject("Zombie");
  if (!t) throw std::runtime_error("no Zombie template: " + world.log().lines().back().text);
  eng::CloneOptions opts;
  opts.position = at;
  opts.rotation = eng::mathx::euler(0, yaw, 0);
  opts.inactive = true;
  eng::SceneObject& z = world.scene().clone(*t, opts);
  auto* zombie = z.getComponent<MorviZombieStateManager>();
  if (setUp) setUp(*zombie);
  z.setActive(true);
  return *zombie;
}

VantorFPSController& ZombieWorld::player(eng::Vec3 at) {
  eng::SceneObject& p = world.scene().createInactive("Player");
  p.tag = "Player";
  p.setLayer(layerOf("Target"));
  p.transform().setPosition(at);
  p.addComponent<eng::CharacterController>().setCenter({0, 1, 0});
  auto& controller = p.addComponent<VantorFPSController>();
  // Disabled before the player wakes, so health is filled by hand here.
  controller.setEnabled(false);
  controller.Health.currentHealth = controller.Health.Health;
  p.setActive(true);
  return controller;
}

WaypointsPath& ZombieWorld::path(const std::vector<eng::Vec3>& points) {
  // Inactive until every waypoint is listed, so the path wakes complete.
  eng::SceneObject& root = world.scene().createInactive("Path");
  auto& p = root.addComponent<WaypointsPath>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    eng::SceneObject& point = world.scene().create("Point " + std::to_string(i + 1), &root.transform());
    point.transform().setPosition(points[i]);
    p.waypoints.emplace_back(&point);
  }
  root.setActive(true);
  return p;
}

eng::SceneObject& ZombieWorld::food(eng::Vec3 at) {
  eng::SceneObject* t = world.scene().templateObject("ZombieFood");
  if (!t) throw std::runtime_error("no ZombieFood template");
  eng::CloneOptions opts;
  opts.position = at;
  return world.scene().clone(*t, opts);
}

GameControllerScript& ZombieWorld::level() {
  eng::SceneObject& o = world.scene().create("Level");
  return o.addComponent<GameControllerScript>();
}

}  // namespace zombietest
