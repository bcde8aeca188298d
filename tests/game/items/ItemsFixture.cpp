/*
 * Builds a player, its weapons, the ammunition HUD and the inventory screen in code, then lets a
 * test drive them by direct calls and timed world steps. The constructor clears the singletons
 * first, wires references while the owning objects are inactive, and activates the managers last;
 * the player stays inactive until startReady(). After that a test makes a pickup with pickup(),
 * hands it the player's collider with touch(), and waits on the ammunition manager's isEquipping
 * flag with settle(). The singletons, the preferences and the time scale outlive a fixture, so
 * construction sets them up afresh.
 */
#include "ItemsFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "items/ItemIdentifier_Throwables.h"
#include "items/ItemIdentifier_Weapons.h"
#include "level/GameControllerScript.h"
#include "level/GameOver.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralVantor.h"

namespace itemstest {
namespace {

// Each test gets a new fixture in the same process, so an Instance left set would still refer to
// the previous test's world. Both the constructor and the destructor call this.
void resetStatics() {
  Inventory::Instance.reset();
  VantorFPSController::Instance.reset();
  gc_AmmoManager::Instance.reset();
  GameOver::Instance.reset();
  GameControllerScript::instance.reset();
}

eng::SceneObject& widget(eng::Scene& s, const std::string& name, eng::Transform* parent) {
  eng::SceneObject& o = s.create(name, parent);
  o.addComponent<eng::RectTransform>();
  return o;
}

// Nothing here activates the weapon: it is handed over inactive, with its components configured.
// The order of calls fixes the index in handler.Weapons, so the constructor's pistol is entry 0,
// the shotgun 1 and the knife 2.
eng::SceneObject& weapon(eng::Scene& s, const std::string& name, eng::Transform& camera, WeaponType type, bool owned,
                         WeaponHandler& handler) {
  eng::SceneObject& w = s.createInactive(name, &camera);
  w.transform().setLocalPosition({0.2f, -0.2f, 0.5f});
  auto& motion = w.addComponent<WeaponProceduralVantor>();
  motion.weaponType = type;
  motion._equipSway.equipPositionOffset = {0, -0.3f, 0};
  motion._equipSway.equipDuration = 0.3f;
  WeaponClassification entry;
  entry.WeaponObject.reset(&w);
  entry.UIIcon = eng::AssetRef<eng::Sprite>("Icon" + name);
  // A shooter keeps the entry's default WeaponType and gets ammunition numbers; any other type is
  // built as a melee weapon, sets WeaponType and leaves Ammo and Capacity at their defaults.
  if (type == WeaponType::Shooter) {
    auto& gun = w.addComponent<WeaponShooter>();
    gun.WeaponName = name;
    gun.isAvailable = owned;
    entry.Ammo = 96;
    entry.Capacity = 12;
  } else {
    auto& blade = w.addComponent<WeaponMelee>();
    blade.WeaponName = name;
    blade.isAvailable = owned;
    entry.WeaponType = WeaponType::Melee;
  }
  // The list stores a copy of the entry, so its fields have to be filled in before this line.
  handler.Weapons.push_back(entry);
  return w;
}

eng::RectTransform& page(eng::Scene& s, const std::string& name, eng::Transform& parent) {
  eng::SceneObject& o = widget(s, name, &parent);
  o.addComponent<eng::GridLayout>().cellSize = {100, 120};
  return *o.getComponent<eng::RectTransform>();
}

// The child names matter: the constructor looks up "Icon" for the weapon slot and "Count" for the
// throwable slot, and dereferences the result without a check.
eng::SceneObject& slotPrototype(eng::Scene& s, const std::string& name, eng::Transform& parent) {
  eng::SceneObject& slot = widget(s, name, &parent);
  slot.addComponent<eng::CanvasGroup>();
  slot.addComponent<eng::Button>();
  widget(s, "Icon", &slot.transform()).addComponent<eng::Image>();
  widget(s, "Count", &slot.transform()).addComponent<eng::Text>();
  return slot;
}

}  // namespace

// The reference binds to a system owned by `world`, which works because `world` is declared before
// `physics` in the class.
ItemsFixture::ItemsFixture() : physics(world.engine().addSystem<eng::PhysicsWorld>()) {
  resetStatics();
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  // The scale is global, so it is set here and again in the destructor; a test that stops time
  // would otherwise stop the next one too.
  eng::time().setScale(1);
  eng::Scene& s = world.scene();

  eng::SceneObject& canvas = widget(s, "Canvas", nullptr);
  eng::SceneObject& hud = widget(s, "WeaponHUD", &canvas.transform());
  hud.addComponent<eng::CanvasGroup>();
  weaponImage = &widget(s, "CurrentWeaponImage", &hud.transform()).addComponent<eng::Image>();
  magazineText = &widget(s, "currentWeaponCurrentAmmoText", &hud.transform()).addComponent<eng::Text>();
  reserveText = &widget(s, "currentWeaponTotalAmmoText", &hud.transform()).addComponent<eng::Text>();
  messages = &widget(s, "PickupMessagesContainer", &canvas.transform());
  ammo = &s.create("Ammo Manager").addComponent<gc_AmmoManager>();

  screen = &widget(s, "Inventory", &canvas.transform());
  eng::SceneObject& strip = widget(s, "ItemContainer", &screen->transform());
  weaponsPage = &page(s, "SlotsContainer_Weapons", strip.transform());
  powerupsPage = &page(s, "SlotsContainer_Powerups", strip.transform());
  throwablesPage = &page(s, "SlotsContainer_Throwables", strip.transform());
  for (const char* tab : {"WeaponsButton", "PowerupsButton", "ThrowablesButton"}) {
    eng::SceneObject& t = widget(s, tab, &screen->transform());
    t.addComponent<eng::CanvasGroup>();
    t.addComponent<eng::Button>();
  }
  eng::SceneObject& prototypes = s.createInactive("Prototypes");
  eng::SceneObject& weaponSlot = slotPrototype(s, "Weapon Slot", prototypes.transform());
  weaponSlot.addComponent<ItemIdentifier_Weapons>().Icon.reset(weaponSlot.transform().find("Icon")->object().getComponent<eng::Image>());
  eng::SceneObject& throwableSlot = slotPrototype(s, "Throwable Slot", prototypes.transform());
  throwableSlot.addComponent<ItemIdentifier_Throwables>().countText.reset(
      throwableSlot.transform().find("Count")->object().getComponent<eng::Text>());

  // Inactive until startReady(), so the controller can be switched off and the weapon list filled
  // before the player's components wake.
  player = &s.createInactive("Player");
  player->tag = "Player";
  controller = &player->addComponent<VantorFPSController>();
  controller->setEnabled(false);
  handler = &player->addComponent<WeaponHandler>();
  body = &player->addComponent<eng::SphereCollider>();
  // Pickups get no position from pickup(), so this distance keeps the body out of their triggers
  // unless a test moves one of them.
  player->transform().setPosition({0, 0, -20});
  eng::SceneObject& cam = s.create("Main Camera", &player->transform());
  cam.tag = "MainCamera";
  eng::SceneObject& weaponCamera = s.create("Weapon Camera", &cam.transform());
  pistol = &weapon(s, "Pistol", weaponCamera.transform(), WeaponType::Shooter, true, *handler);
  shotgun = &weapon(s, "Shotgun", weaponCamera.transform(), WeaponType::Shooter, false, *handler);
  knife = &weapon(s, "Knife", weaponCamera.transform(), WeaponType::Melee, false, *handler);

  eng::SceneObject& managers = s.createInactive("Managers");
  inventory = &managers.addComponent<Inventory>();
  inventory->_InventoryUI.slotPrefab_Weapons.reset(&weaponSlot);
  inventory->_InventoryUI.slotPrefab_Throwables.reset(&throwableSlot);
  // Activated last, once both slot prototypes are assigned and the pages exist.
  managers.setActive(true);
}

ItemsFixture::~ItemsFixture() {
  eng::time().setScale(1);
  resetStatics();
}

void ItemsFixture::startReady() {
  player->setActive(true);
  // The constructor cleared Instance, so code that reads the singleton finds this fixture's
  // controller from here on.
  VantorFPSController::Instance.reset(controller);
  // Wake +0.1 s prepares the list, first frame +0.2 s makes entry 0 current, +0.5 s raises it.
  world.run(0.8);
  settle();
}

// Waits on the flag and not for a fixed time, so it also fits a weapon with another equip
// duration.
void ItemsFixture::settle() { world.runUntil([&] { return !ammo->isEquipping; }, 250); }

Weapon_Pickup& ItemsFixture::pickup(eng::SceneObject* weaponObject, int rounds, int capacity, bool equip) {
  eng::SceneObject& o = world.scene().createInactive("Pickup");
  auto& p = o.addComponent<Weapon_Pickup>();
  p.WeaponObject.reset(weaponObject);
  p.Ammo = rounds;
  p.Capacity = capacity;
  p.equipOnPickup = equip;
  // Differs from the "Icon" + name pattern of the handler's entries, so a test can tell a picked
  // icon from "IconShotgun".
  p.UIIcon = eng::AssetRef<eng::Sprite>("PickedIcon");
  o.setActive(true);
  return p;
}

// Calls the handler directly: no time passes and no overlap is needed.
void ItemsFixture::touch(Weapon_Pickup& p) { p.onTriggerStay(*body); }

// A destroyed object stays among its parent's children until a later frame, so slots with a
// pending destroy are skipped, as are inactive ones.
std::vector<eng::SceneObject*> ItemsFixture::slotsOf(const eng::RectTransform& container) const {
  std::vector<eng::SceneObject*> out;
  for (eng::Transform* child : container.transform().children())
    if (!child->object().destroyRequested() && child->object().activeSelf()) out.push_back(&child->object());
  return out;
}

}  // namespace itemstest
