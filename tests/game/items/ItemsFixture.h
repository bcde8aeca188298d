#pragma once
// The player's side of the items built in code: a player (controller switched off, inputs set by
// hand) whose weapon handler lists a pistol it carries and a shotgun and a knife it does not own,
// the ammunition manager with its HUD, and the inventory screen with all three pages and slot
// prototypes. Frames are one physics step of 0.02 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/Weapon_Pickup.h"
#include "player/VantorFPSController.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

namespace eng {
class Collider;
class RectTransform;
}  // namespace eng

namespace itemstest {

class ItemsFixture : public ::testing::Test {
 protected:
  ItemsFixture();
  ~ItemsFixture() override;

  /// Wakes everything and runs until the pistol is raised and idle.
  void startReady();
  /// Runs until no weapon is being raised or lowered.
  void settle();
  void frames(int n = 1) { world.step(n, 0.02); }

  /// A pickup of `weapon` (nullptr: none assigned), active in the scene.
  Weapon_Pickup& pickup(eng::SceneObject* weapon, int ammo = 24, int capacity = 8, bool equip = false);
  /// The player's body standing in `p`'s trigger for one physics step.
  void touch(Weapon_Pickup& p);
  /// The weapon object in hand.
  eng::SceneObject* inHand() const { return ammo->_currentWeapon.get(); }
  /// Live slots under a page's container, in order.
  std::vector<eng::SceneObject*> slotsOf(const eng::RectTransform& container) const;

  eng::TestWorld world;
  eng::PhysicsWorld& physics;
  gc_AmmoManager* ammo = nullptr;
  eng::Image* weaponImage = nullptr;
  eng::Text* magazineText = nullptr;
  eng::Text* reserveText = nullptr;
  eng::SceneObject* player = nullptr;
  eng::Collider* body = nullptr;
  VantorFPSController* controller = nullptr;
  WeaponHandler* handler = nullptr;
  eng::SceneObject* pistol = nullptr;
  eng::SceneObject* shotgun = nullptr;
  eng::SceneObject* knife = nullptr;
  Inventory* inventory = nullptr;
  eng::SceneObject* screen = nullptr;
  eng::RectTransform* weaponsPage = nullptr;
  eng::RectTransform* powerupsPage = nullptr;
  eng::RectTransform* throwablesPage = nullptr;
  eng::SceneObject* messages = nullptr;
};

}  // namespace itemstest
