// The items in "MilitaryMobile 1" played in this process: the shotgun lying in the container
// yard is walked into and fired, a zombie's drop is picked up and shows on the HUD, and the
// inventory screen opens and closes by taps on the on-screen controls.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "items/Inventory.h"
#include "menus/MainMenuControllerScript.h"
#include "player/VantorFPSController.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"
#include "zombies/MorviZombieStateManager.h"

namespace {

// Every step in these tests passes this 20 ms frame length, so run(1.5) covers 75 frames however
// fast the machine is.
constexpr double kFrame = 1.0 / 50;

// Level 2 (the container yard) with the pistol owned, as a fresh player has it.
class ItemsInLevel : public ::testing::Test {
 protected:
  // Each test calls this first: until then no level is loaded and player and ammo are null.
  // `touch` makes the mouse act as a finger, for the on-screen controls. The ASSERT_ macros return
  // from the function they stand in, so it has to return void.
  void load(bool touch) {
    // Input is shared by the whole process, so keys left held by an earlier test are dropped
    // before anything reads them.
    eng::input().reset();
    eng::input().setScreenSize({1280, 720});
    eng::input().setMouseAsTouch(touch);
    world.engine().addSystem<eng::InputSystem>();
    world.engine().addSystem<eng::UiSystem>();
    world.engine().addSystem<eng::PhysicsWorld>();
    world.engine().addSystem<eng::NavSystem>();
    world.engine().addSystem<eng::AnimationSystem>();
    auto store = std::make_unique<eng::MemoryPrefs>();
    // Ownership has to be in the store before the level loads, so that the level's scripts start
    // with it.
    store->setInt("Weapon1", 1);
    previous_ = eng::setPrefs(std::move(store));
    MainMenuControllerScript::GameEnviroment = 0;
    // The index counts from 0: 1 selects the layout found under "Area51/Levels/Level 2".
    MainMenuControllerScript::SelectedLevel = 1;
    const eng::LoadResult loaded = eng::SceneManager::get().loadNow("MilitaryMobile 1");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    run(1.5);  // the first weapon is raised
    player = VantorFPSController::Instance.get();
    ammo = gc_AmmoManager::Instance.get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(ammo, nullptr);
  }
  ~ItemsInLevel() override {
    // The time scale is global and an open inventory changes it, so a test that stops halfway must
    // not hand its scale to the next.
    eng::time().setScale(1);
    // previous_ stays empty when load() did not get as far as swapping the stores.
    if (previous_) eng::setPrefs(std::move(previous_));
    eng::input().reset();
  }
  void run(double seconds) { world.run(seconds, kFrame); }
  /// The object at `path`, switched on or not below its root.
  eng::SceneObject& object(const std::string& path) {
    // Only the first slash splits the path: "Player/Main Camera/Weapon Camera/Shotgun" looks up
    // the root "Player", then "Main Camera/Weapon Camera/Shotgun" below it. A path without a slash
    // is a root's name.
    const auto slash = path.find('/');
    eng::SceneObject* root = world.scene().find(path.substr(0, slash));
    eng::Transform* t = root && slash != std::string::npos ? root->transform().find(path.substr(slash + 1)) : nullptr;
    eng::SceneObject* o = t ? &t->object() : root;
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  std::string reserveShown() const { return ammo->currentWeaponTotalAmmoText->text; }
  /// A tap (press, then release a frame later) on the centre of the widget at `path`.
  void tap(const std::string& path) {
    auto* rect = object(path).getComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    eng::Vec3 c[4];
    rect->worldCorners(c);
    // Corners 0 and 2 are diagonal, so their mean is the centre: (100, 40) and (180, 80) give
    // (140, 60).
    eng::input().setMousePosition({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    eng::input().setKey(eng::Key::Mouse0, true);
    // The press needs a frame of its own; set and cleared between two steps, it would not be seen
    // as held in either.
    world.step(1, kFrame);
    eng::input().setKey(eng::Key::Mouse0, false);
    world.step(1, kFrame);
  }

  eng::TestWorld world;
  VantorFPSController* player = nullptr;
  gc_AmmoManager* ammo = nullptr;

 private:
  std::unique_ptr<eng::Prefs> previous_;
};

TEST_F(ItemsInLevel, TheShotgunInTheYardIsWalkedIntoAndFired) {
  load(false);
  eng::SceneObject& shotgun = object("Player/Main Camera/Weapon Camera/Shotgun");
  eng::SceneObject& lying = object("Area51/Levels/Level 2/Items/Shotgun");
  const eng::Vec3 at = lying.transform().position();
  // Starting 3 units short on z makes the player reach the shotgun by walking, not by being placed
  // on it.
  player->transform().setPosition(at + eng::Vec3{0, 0, -3});
  eng::input().setKey(eng::Key::W, true);
  ASSERT_TRUE(world.runUntil([&] { return !lying.activeSelf(); }, 200, kFrame)) << "walked through it";
  eng::input().setKey(eng::Key::W, false);
  // The ammo counts and the HUD text follow the current weapon, so they are read only once the
  // switch is complete.
  ASSERT_TRUE(world.runUntil([&] { return ammo->_currentWeapon == &shotgun && !ammo->isEquipping; }, 200, kFrame))
      << "it switches to the picked weapon";
  EXPECT_EQ(reserveShown(), "24");
  const int magazine = ammo->currentWeaponCurrentAmmo;
  EXPECT_EQ(magazine, 8);
  eng::input().setKey(eng::Key::Mouse0, true);
  run(0.5);
  eng::input().setKey(eng::Key::Mouse0, false);
  // Compared with the count from before the trigger was held; how many rounds go in half a second
  // is left open.
  EXPECT_LT(shotgun.getComponent<WeaponShooter>()->shooterProperties.currentAmmo, magazine) << "and it fires";
}

TEST_F(ItemsInLevel, AZombiesDropIsPickedUpAndItsRoundsShowOnTheHud) {
  load(false);
  const std::string before = reserveShown();
  MorviZombieStateManager* zombie = nullptr;
  for (auto* z : world.scene().findObjectsOfType<MorviZombieStateManager>())
    if (!z->isDead()) zombie = z;
  ASSERT_NE(zombie, nullptr);
  // Taken before the damage, as the drop is measured from where the zombie stood alive.
  const eng::Vec3 where = zombie->transform().position();
  zombie->ZombieHealthStats.onDamage(1000);
  run(1.0);  // the drop grows from 0.5 s to 0.75 s after the death
  eng::SceneObject* drop = nullptr;
  world.scene().forEachObject(false, [&](eng::SceneObject& o) {
    // A match at position 0 is a prefix test, so a suffix on the name is accepted; having no
    // parent rules out copies nested in other objects.
    if (o.name.rfind("PickupPistolAmmo", 0) == 0 && o.transform().parent() == nullptr) drop = &o;
    return !drop;
  });
  ASSERT_NE(drop, nullptr) << "the zombie left its rounds";
  EXPECT_LT(glm::distance(drop->transform().position(), where + eng::Vec3{0, 1, 0}), 0.81f);
  EXPECT_GT(drop->transform().localScale().x, 0.9f);
  // Takes off the 1 unit of height that the drop has over the zombie's position, which puts the
  // player at ground level.
  player->transform().setPosition(drop->transform().position() - eng::Vec3{0, 1, 0});
  // The condition goes on reading the drop after the pickup, so it relies on the object being
  // switched off, not destroyed.
  ASSERT_TRUE(world.runUntil([&] { return !drop->activeSelf(); }, 100, kFrame)) << "taken when walked onto";
  // The reserve is compared as text: "30" before would have to read "54" now.
  EXPECT_EQ(reserveShown(), std::to_string(std::stoi(before) + 24));
  eng::SceneObject& messages = object("Items HUD/Powerups HUD/PickupMessagesContainer");
  // back() on an empty list is undefined, hence the ASSERT; the newest message is the last child.
  ASSERT_FALSE(messages.transform().children().empty());
  EXPECT_EQ(messages.transform().children().back()->object().getComponent<eng::Text>()->text, "Picked Pistol (+24)");
}

TEST_F(ItemsInLevel, TheInventoryOpensAndClosesByTap) {
  load(true);
  Inventory* inventory = Inventory::Instance.get();
  ASSERT_NE(inventory, nullptr);
  tap("Vantor FPS UI/Mobile Controls Rig/Inventory Button");
  EXPECT_TRUE(inventory->inventoryIsOpen);
  EXPECT_FLOAT_EQ(eng::time().scale(), Inventory::kOpenTimeScale);
  eng::SceneObject& weapons = object("Items HUD/Inventory/ItemContainer/SlotsContainer_Weapons");
  // load() stores only Weapon1 as owned, so a single slot is expected.
  ASSERT_EQ(weapons.transform().children().size(), 1u);
  EXPECT_EQ(weapons.transform().children()[0]->object().name, "Pistol");
  tap("Items HUD/Inventory/PowerupsButton");
  EXPECT_FALSE(weapons.activeSelf());
  EXPECT_TRUE(object("Items HUD/Inventory/ItemContainer/SlotsContainer_Powerups").activeSelf());
  tap("Items HUD/Inventory/Close");
  EXPECT_FALSE(inventory->inventoryIsOpen);
  EXPECT_FLOAT_EQ(eng::time().scale(), 1);
  tap("Vantor FPS UI/Mobile Controls Rig/Inventory Button");
  EXPECT_TRUE(inventory->inventoryIsOpen) << "the BAG button opens it again after the close button";
  // The screen's close button sits where the BAG button is: the same spot closes it again.
  tap("Vantor FPS UI/Mobile Controls Rig/Inventory Button");
  EXPECT_FALSE(inventory->inventoryIsOpen);
  // A request left set here could toggle the screen again on a later frame.
  EXPECT_FALSE(player->Inputs.inventoryInput);
  EXPECT_FLOAT_EQ(eng::time().scale(), 1);
}

}  // namespace

namespace {

TEST_F(ItemsInLevel, OnADesktopTabOpensTheScreenAndTheMouseUsesIt) {
  load(false);
  Inventory* inventory = Inventory::Instance.get();
  ASSERT_NE(inventory, nullptr);
  eng::input().setKey(eng::Key::Tab, true);
  world.step(1, kFrame);
  eng::input().setKey(eng::Key::Tab, false);
  // The frame after the release shows that letting go of Tab does not toggle the screen back.
  world.step(1, kFrame);
  EXPECT_TRUE(inventory->inventoryIsOpen) << "one press opens it";
  EXPECT_EQ(eng::input().cursorMode(), eng::CursorMode::Free) << "the pointer is free to click the slots";
  // With load(false) the same helper acts as a plain mouse click.
  tap("Items HUD/Inventory/PowerupsButton");
  EXPECT_TRUE(object("Items HUD/Inventory/ItemContainer/SlotsContainer_Powerups").activeSelf());
  eng::input().setKey(eng::Key::Tab, true);
  world.step(1, kFrame);
  eng::input().setKey(eng::Key::Tab, false);
  world.step(1, kFrame);
  EXPECT_FALSE(inventory->inventoryIsOpen) << "the next press closes it";
  EXPECT_FLOAT_EQ(eng::time().scale(), 1);
}

}  // namespace
