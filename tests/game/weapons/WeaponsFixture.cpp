/*
 * Builds the small scene that the weapon tests share and steps it to a known state. The
 * constructor makes the HUD labels, the ammunition manager and a player that is still inactive;
 * tests then add guns, which go under the weapon camera and into the handler's list, and only
 * start() wakes the player. Guns and prefs therefore have to be in place before start() or
 * startReady(). Prefs and the time scale are global, so each fixture sets them afresh.
 */
#include "WeaponsFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace weaponstest {

WeaponsFixture::WeaponsFixture() : physics(world.engine().addSystem<eng::PhysicsWorld>()) {
  // Prefs held in memory and replaced for each test, so a value stored by one test can't reach the
  // next.
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  eng::time().setScale(1);
  eng::Scene& s = world.scene();

  auto& hud = s.create("WeaponHUD");
  hud.addComponent<eng::CanvasGroup>();
  s.create("CurrentWeaponImage", &hud.transform()).addComponent<eng::Image>();
  magazineText = &s.create("currentWeaponCurrentAmmoText", &hud.transform()).addComponent<eng::Text>();
  reserveText = &s.create("currentWeaponTotalAmmoText", &hud.transform()).addComponent<eng::Text>();
  separatorText = &s.create("currentWeaponAmmoSeparator", &hud.transform()).addComponent<eng::Text>();
  ammo = &s.create("Managers").addComponent<gc_AmmoManager>();

  // Inactive until start(), so the handler doesn't wake before the test has filled its Weapons
  // list.
  player = &s.createInactive("Player");
  player->tag = "Player";
  controller = &player->addComponent<VantorFPSController>();
  controller->setEnabled(false);
  handler = &player->addComponent<WeaponHandler>();
  auto& cam = s.create("Main Camera", &player->transform());
  cam.tag = "MainCamera";
  cam.transform().setLocalPosition({0, 1.6f, 0});
  mainCamera = &cam.addComponent<eng::Camera>();
  weaponCamera = &s.create("Weapon Camera", &cam.transform());
  weaponCamera->addComponent<eng::Camera>().depth = 1;
}

// A test may change the global time scale; putting it back keeps later tests at normal speed.
WeaponsFixture::~WeaponsFixture() { eng::time().setScale(1); }

WeaponShooter& WeaponsFixture::addGun(const std::string& name, bool available) {
  // Carried weapons start hidden; each is first shown by its raise.
  eng::SceneObject& gun = world.scene().createInactive(name, &weaponCamera->transform());
  gun.transform().setLocalPosition({0.2f, -0.2f, 0.5f});
  auto& motion = gun.addComponent<WeaponProceduralVantor>();
  motion._equipSway.equipPositionOffset = {0, -0.3f, 0};
  motion._equipSway.equipDuration = 0.5f;
  auto& gunBehaviour = gun.addComponent<WeaponShooter>();
  gunBehaviour.WeaponName = name;
  gunBehaviour.isAvailable = available;
  gunBehaviour.recoilProperties.RecoilType = AnimationType::Procedural;
  gunBehaviour.shooterProperties.hitMask = eng::physics::kAllLayers;
  WeaponClassification entry;
  entry.WeaponObject.reset(&gun);
  handler->Weapons.push_back(entry);
  return gunBehaviour;
}

void WeaponsFixture::start() {
  player->setActive(true);
  states = &world.scene().create("State Manager").addComponent<gc_StateManager>();
}

void WeaponsFixture::startReady() {
  start();
  // Wake +0.1 s prepares, first frame +0.2 s makes entry 0 current, +0.5 s raises it.
  world.run(0.8);
  // The timings above add up to 0.8 s exactly, so the raise may still be in its last steps here;
  // settle() waits for the rest.
  settle();
}

void WeaponsFixture::settle(double seconds) {
  // The default 5 s gives a limit of 5 / 0.02 = 250 steps. Reaching the limit doesn't fail the
  // test by itself, so the checks that follow have to notice it.
  world.runUntil([&] { return !ammo->isEquipping; }, static_cast<int>(seconds / 0.02));
}

eng::SceneObject& WeaponsFixture::target(const std::string& name, const std::string& tag, float distance) {
  eng::SceneObject& o = world.scene().create(name);
  o.tag = tag;
  // 1.6 is the main camera's height set in the constructor, so the box is centred on the view of a
  // player standing at the origin.
  o.transform().setPosition({0, 1.6f, distance});
  o.addComponent<eng::BoxCollider>();
  return o;
}

WeaponShooter& WeaponsFixture::shooter(std::size_t entry) { return *weaponObject(entry).getComponent<WeaponShooter>(); }

}  // namespace weaponstest
