// The knife and the throwables in the real level: a grenade into a pack kills the zombies it has a
// clear line to and spares one behind a wall, the knife kills a zombie, and a decoy draws a zombie
// to its noise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/UiSystem.h"
#include "level/GameControllerScript.h"
#include "menus/MainMenuControllerScript.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/ItemIdentifier_Throwables.h"
#include "player/ButtonInput.h"
#include "engine/ui/PointerEvent.h"
#include "weapons/ThrowableItem.h"
#include "weapons/ThrowablesHandler.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/gc_AmmoManager.h"
#include "zombies/MorviZombieStateManager.h"

namespace {

constexpr double kDt = 1.0 / 50;

class CloseCombat : public ::testing::Test {
 protected:
  CloseCombat() {
    eng::input().reset();
    eng::input().setScreenSize({1280, 720});
    world.engine().addSystem<eng::InputSystem>();
    world.engine().addSystem<eng::UiSystem>();
    world.engine().addSystem<eng::PhysicsWorld>();
    world.engine().addSystem<eng::NavSystem>();
    world.engine().addSystem<eng::AnimationSystem>();
    auto store = std::make_unique<eng::MemoryPrefs>();
    store->setInt("Weapon1", 1);
    store->setInt("Weapon8", 1);  // the knife is owned
    previous = eng::setPrefs(std::move(store));
  }
  ~CloseCombat() override {
    eng::time().setScale(1);
    eng::setPrefs(std::move(previous));
    eng::input().reset();
  }

  /// The container-yard level, played until the first weapon is in hand.
  void load() {
    MainMenuControllerScript::GameEnviroment = 0;
    MainMenuControllerScript::SelectedLevel = 1;
    const eng::LoadResult loaded = eng::SceneManager::get().loadNow("MilitaryMobile 1");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    gc = GameControllerScript::instance.get();
    player = VantorFPSController::Instance.get();
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(player, nullptr);
    world.runUntil([] { return gc_AmmoManager::Instance && gc_AmmoManager::Instance->_currentWeapon &&
                               !gc_AmmoManager::Instance->isEquipping; },
                   200, kDt);
    world.run(2.5, kDt);  // the level has counted its zombies
  }
  MorviZombieStateManager& zombie(const char* name, eng::Vec3 at, float yaw = 180) {
    eng::SceneObject* prototype = world.scene().templateObject("Zombie");
    eng::CloneOptions place;
    place.position = at;
    place.rotation = eng::mathx::euler(0, yaw, 0);
    eng::SceneObject& z = world.scene().clone(*prototype, place);
    z.name = name;
    z.setActive(true);
    return *z.getComponent<MorviZombieStateManager>();
  }
  /// The player's look along the ground.
  eng::Vec3 ahead() const {
    const eng::Vec3 f = player->camController->transform().forward();
    return eng::mathx::normalizeSafe({f.x, 0, f.z});
  }
  /// A zombie `metres` ahead of the player, facing him.
  MorviZombieStateManager& zombieAhead(const char* name, float metres) {
    const float facing = eng::mathx::eulerOf(player->camController->transform().rotation()).y + 180;
    return zombie(name, player->transform().position() + ahead() * metres, facing);
  }
  /// A live copy of the player's kind `kind` at `at`, thrown by the player.
  ThrowableItem& item(const char* kind, eng::Vec3 at) {
    eng::Transform* templates = player->transform().find("Throwable Templates");
    eng::CloneOptions place;
    place.position = at;
    eng::SceneObject& copy = world.scene().clone(templates->find(kind)->object(), place);
    copy.setActive(true);
    auto* live = copy.getComponent<ThrowableItem>();
    live->_myController.reset(player);
    return *live;
  }
  void run(double seconds) { world.run(seconds, kDt); }

  eng::TestWorld world;
  std::unique_ptr<eng::Prefs> previous;
  GameControllerScript* gc = nullptr;
  VantorFPSController* player = nullptr;
};

TEST_F(CloseCombat, AGrenadeIntoAPackKillsWhatItSeesAndSparesTheOneBehindTheWall) {
  load();
  // By the second vault wall of the north line (x -8 to 0 at z 26): three in front, one behind.
  MorviZombieStateManager* made[] = {&zombie("Pack 1", {-4.8f, 0, 23.5f}), &zombie("Pack 2", {-3.2f, 0, 23.5f}),
                                     &zombie("Pack 3", {-4, 0, 22})};
  MorviZombieStateManager& sheltered = zombie("Behind the wall", {-4, 0, 27.5f});
  // A ragdoll death removes the zombie's state manager; its body stays.
  std::vector<eng::Ref<MorviZombieStateManager>> pack;
  std::vector<eng::Ref<eng::SceneObject>> bodies;
  for (MorviZombieStateManager* z : made) {
    pack.emplace_back(z);
    bodies.emplace_back(&z->object());
  }
  run(0.5);
  const int kills = gc->EnemiesKilled;
  ThrowableItem& grenade = item("Frag Grenade", {-4, 0.3f, 24.2f});
  grenade.DetonateDelay = 0.5f;
  run(1.0);
  for (std::size_t i = 0; i < pack.size(); ++i) {
    ASSERT_TRUE(bodies[i]) << i;
    const std::string name = bodies[i]->name;
    EXPECT_TRUE(!pack[i] || pack[i]->isDead()) << name;
    // Thrown as a ragdoll: its bones were let go.
    bool loose = false;
    for (const eng::RigidBody* bone : bodies[i]->getComponentsInChildren<eng::RigidBody>())
      if (!bone->isKinematic()) loose = true;
    EXPECT_TRUE(loose) << name;
  }
  EXPECT_FALSE(sheltered.isDead());
  EXPECT_EQ(gc->EnemiesKilled - kills, 3) << "each kill is counted once";
  run(2);
  EXPECT_EQ(gc->EnemiesKilled - kills, 3);
}

TEST_F(CloseCombat, TheKnifeKillsAZombieInFrontOfThePlayer) {
  load();
  auto* handler = player->object().getComponent<WeaponHandler>();
  ASSERT_NE(handler, nullptr);
  eng::input().setKey(eng::Key::E, true);  // the next available weapon is the knife
  world.step(2, kDt);
  eng::input().setKey(eng::Key::E, false);
  ASSERT_TRUE(world.runUntil([] { return gc_AmmoManager::Instance->_currentWeapon &&
                                         gc_AmmoManager::Instance->_currentWeapon->getComponent<WeaponMelee>() &&
                                         !gc_AmmoManager::Instance->isEquipping; },
                             200, kDt));
  MorviZombieStateManager& target = zombieAhead("Close", 1.6f);
  const int kills = gc->EnemiesKilled;
  eng::input().setKey(eng::Key::Mouse0, true);
  const bool killed = world.runUntil([&] { return target.isDead(); }, 10 * 50, kDt);
  eng::input().setKey(eng::Key::Mouse0, false);
  EXPECT_TRUE(killed) << "zombie health left: " << target.ZombieHealthStats.CurrentHealth;
  EXPECT_EQ(gc->EnemiesKilled - kills, 1);
}

TEST_F(CloseCombat, ADecoyDrawsAZombieToItsNoise) {
  load();
  // A zombie on the parade ground, far from the player, and a decoy 9 m off to its side.
  MorviZombieStateManager& z = zombie("Listener", {0, 0, 10}, 0);
  run(0.5);
  const eng::Vec3 start = z.transform().position();
  ThrowableItem& decoy = item("Noise Decoy", {9, 0.5f, 10});
  decoy.DetonateDelay = 30;
  ASSERT_TRUE(world.runUntil([&] { return decoy.hasMadeSound; }, 100, kDt));
  run(6);
  const eng::Vec3 now = z.transform().position();
  EXPECT_LT(eng::mathx::distance(now, decoy.transform().position()), eng::mathx::distance(start, decoy.transform().position()) - 3)
      << "it walked towards the noise: from (" << start.x << ", " << start.z << ") to (" << now.x << ", " << now.z << ")";
}

}  // namespace

namespace {

TEST_F(CloseCombat, ALevelReloadedMidThrowStartsWithAFreeHand) {
  load();
  eng::input().setKey(eng::Key::G, true);
  world.step(2, kDt);
  eng::input().setKey(eng::Key::G, false);
  world.step(10, kDt);
  ASSERT_TRUE(gc_AmmoManager::Instance->isThrowing);
  load();
  EXPECT_FALSE(gc_AmmoManager::Instance->isThrowing);
  eng::input().setKey(eng::Key::G, true);
  world.step(2, kDt);
  eng::input().setKey(eng::Key::G, false);
  EXPECT_TRUE(gc_AmmoManager::Instance->isThrowing) << "the new level's player throws";
  world.run(1.5, kDt);
  EXPECT_FALSE(gc_AmmoManager::Instance->isThrowing);
}

}  // namespace

namespace {

TEST_F(CloseCombat, TheInventoryShowsTheCarriedThrowablesAndAPickupAddsASlot) {
  load();
  Inventory* inventory = Inventory::Instance.get();
  ASSERT_NE(inventory, nullptr);
  ItemIdentifier_Throwables* frag = inventory->ThrowableSlot("Frag Grenade");
  ASSERT_NE(frag, nullptr) << "the kind the player starts with has its slot";
  ASSERT_NE(frag->countText.get(), nullptr);
  EXPECT_EQ(frag->countText->text, "3");
  EXPECT_EQ(inventory->ThrowableSlot("Noise Decoy"), nullptr) << "a kind not yet picked up has none";
  ThrowablesHandler* handler = ThrowablesHandler::Instance.get();
  ASSERT_NE(handler, nullptr);
  handler->AddItemOnPickup("Noise Decoy");
  ItemIdentifier_Throwables* decoy = inventory->ThrowableSlot("Noise Decoy");
  ASSERT_NE(decoy, nullptr);
  ASSERT_NE(decoy->countText.get(), nullptr);
  EXPECT_EQ(decoy->countText->text, "1");
  decoy->OnItemSelect();
  ASSERT_NE(handler->SelectedThrowable(), nullptr);
  EXPECT_EQ(handler->SelectedThrowable()->ItemName, "Noise Decoy");
}

}  // namespace

namespace {

// On a touch device, with a fresh profile (the grenade never bought) as with a bought one, the
// grenade button shows while the selected kind has stock, the rule G and the pad throw by: it
// throws, it hides with the last item gone, and a pickup brings it back.
TEST_F(CloseCombat, TheTouchGrenadeButtonShowsWhileTheSelectedKindHasStock) {
  for (const int bought : {0, 1}) {
    SCOPED_TRACE(bought ? "grenade bought" : "fresh profile");
    eng::prefs().setInt("Weapon5", bought);
    eng::input().setMouseAsTouch(true);
    load();
    player->Health.currentHealth = 1 << 30;  // the grenades go off while the test throws on
    ButtonInput* button = nullptr;
    for (ButtonInput* b : world.scene().findObjectsOfType<ButtonInput>(true))
      if (b->_ButtonType == ButtonInput::ButtonType::ThrowGrenade) button = b;
    ASSERT_NE(button, nullptr);
    ThrowablesHandler* handler = ThrowablesHandler::Instance.get();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->QuantityOf("Frag Grenade"), 3);
    for (int left = 3; left > 0; --left) {
      ASSERT_TRUE(button->object().activeInHierarchy()) << left << " left";
      const eng::PointerEvent press;
      button->onPointerDown(press);
      world.step(2, kDt);
      button->onPointerUp(press);
      EXPECT_TRUE(gc_AmmoManager::Instance->isThrowing) << "the button throws with " << left << " left";
      ASSERT_TRUE(world.runUntil([] { return !gc_AmmoManager::Instance->isThrowing && !gc_AmmoManager::Instance->isEquipping; },
                                 200, kDt));
    }
    EXPECT_EQ(handler->QuantityOf("Frag Grenade"), 0);
    EXPECT_FALSE(button->object().activeSelf()) << "nothing left to throw";
    handler->AddItemOnPickup("Frag Grenade");
    EXPECT_TRUE(button->object().activeInHierarchy()) << "a picked-up grenade brings the button back";
  }
}

}  // namespace

namespace {

// A sticky charge dropped onto a zombie that walks at the player sticks to it, rides along as it
// walks, goes off its delay after sticking and kills it, each death counted once.
TEST_F(CloseCombat, AStickyChargeRidesAWalkingZombieAndKillsIt) {
  load();
  player->Health.currentHealth = 1 << 30;
  MorviZombieStateManager& carrier = zombieAhead("Carrier", 9.0f);
  eng::Ref<MorviZombieStateManager> alive(&carrier);
  run(0.5);
  const int kills = gc->EnemiesKilled;
  // Dropped at chest height just in front of it, so it walks into the charge as it falls.
  const eng::Vec3 before = carrier.transform().position();
  run(0.1);
  const eng::Vec3 now = carrier.transform().position();
  const eng::Vec3 heading = eng::mathx::normalizeSafe(now - before);
  ASSERT_GT(eng::mathx::distance(now, before), 0.02f) << "the zombie walks";
  ThrowableItem& charge = item("Sticky Charge", now + heading * 0.45f + eng::Vec3(0, 1.3f, 0));
  charge.DetonateDelay = 2;
  ASSERT_TRUE(world.runUntil([&] { return charge.hasStucked; }, 100, kDt));
  ASSERT_NE(charge.collidedWith.get(), nullptr);
  EXPECT_TRUE(charge.collidedWith->transform().isChildOf(carrier.transform())) << charge.collidedWith->transform().path();
  const eng::Transform& host = charge.collidedWith->transform();
  const eng::Vec3 hostStart = host.position();
  const float held = eng::mathx::distance(charge.transform().position(), host.position());
  run(1.2);
  ASSERT_TRUE(alive);
  EXPECT_GT(eng::mathx::distance(host.position(), hostStart), 0.5f) << "the zombie walked on";
  EXPECT_NEAR(eng::mathx::distance(charge.transform().position(), host.position()), held, 0.15f)
      << "the charge rode along";
  // Whoever else stands in its reach with a clear line goes down with it: each death counts once.
  std::vector<eng::Ref<MorviZombieStateManager>> present;
  for (MorviZombieStateManager* z : world.scene().findObjectsOfType<MorviZombieStateManager>()) present.emplace_back(z);
  run(1.5);
  EXPECT_TRUE(!alive || alive->isDead());
  int died = 0;
  for (const auto& z : present) died += !z || z->isDead();
  EXPECT_GE(died, 1);
  EXPECT_EQ(gc->EnemiesKilled - kills, died);
}

}  // namespace

namespace {

// A zombie that chases the player does not listen (a noise cannot take over from the player), but
// one that lost him and hunts where it last noticed him is drawn away by a decoy.
TEST_F(CloseCombat, ADecoyDrawsAZombieThatLostThePlayer) {
  load();
  player->Health.currentHealth = 1 << 30;
  const eng::Vec3 home = player->transform().position();
  const eng::Vec3 away = ahead();
  MorviZombieStateManager& hunter = zombieAhead("Hunter", 7.0f);
  ASSERT_TRUE(world.runUntil([&] { return hunter.chaseBehaviour.currentChasingTargetTag == "Player"; }, 150, kDt));
  // The player slips far away behind it: it hunts the spot where it last noticed him.
  player->transform().setPosition(home + away * 40.0f);
  ASSERT_TRUE(world.runUntil([&] { return hunter.chaseBehaviour.currentChasingTargetTag.empty(); }, 100, kDt))
      << "chasing " << hunter.chaseBehaviour.currentChasingTargetTag;
  const eng::Vec3 side = eng::Vec3(away.z, 0, -away.x);
  const eng::Vec3 start = hunter.transform().position();
  ThrowableItem& decoy = item("Noise Decoy", start + side * 8.0f + eng::Vec3(0, 0.5f, 0));
  decoy.DetonateDelay = 30;
  ASSERT_TRUE(world.runUntil([&] { return decoy.hasMadeSound; }, 100, kDt));
  run(5);
  const eng::Vec3 now = hunter.transform().position();
  const eng::Vec3 noise = decoy.transform().position();
  EXPECT_LT(eng::mathx::distance(now, noise), eng::mathx::distance(start, noise) - 3)
      << "it went for the noise: from (" << start.x << ", " << start.z << ") to (" << now.x << ", " << now.z << ")";
}

}  // namespace
