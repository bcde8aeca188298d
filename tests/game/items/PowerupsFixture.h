#pragma once
// A level's power-up machinery built in code: the manager with the "PowerupsHUD" parent and a
// timer-bar prototype, the inventory's power-ups page with a slot prototype, the pickup-message
// container with a text prototype, and a player controller that is never started (only its
// health is read). Frames are 0.02 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/testkit/TestWorld.h"
#include "items/Inventory.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/PowerupsManager.h"
#include "items/Powerups_HUD.h"
#include "items/Powerups_Pickup.h"
#include "player/VantorFPSController.h"

namespace eng {
class Collider;
}  // namespace eng

namespace itemstest {

inline constexpr double kFrame = 0.02;

class PowerupsFixture : public ::testing::Test {
 protected:
  PowerupsFixture();
  ~PowerupsFixture() override;

  /// A pickup of `type` with a "PickupHUD/Container/Icon" label, active in the scene.
  Powerups_Pickup& pickup(PowerupType type);
  /// The player walking into `p` (its collider tagged "Player").
  void touch(Powerups_Pickup& p);
  /// Picks up one power-up of `type` with the default values.
  void collect(PowerupType type) { touch(pickup(type)); }
  /// The slot the power-ups page shows for `type`, or nullptr.
  ItemIdentifier_Powerups* slotOf(PowerupType type) const;
  /// Timer bars under "PowerupsHUD" not yet destroyed.
  int bars() const;
  void frames(int n) { world.step(n, kFrame); }
  void seconds(double s) { world.run(s, kFrame); }

  eng::TestWorld world;
  PowerupsManager* manager = nullptr;
  Inventory* inventory = nullptr;
  VantorFPSController* player = nullptr;
  eng::SceneObject* hud = nullptr;
  eng::SceneObject* slots = nullptr;
  eng::SceneObject* messages = nullptr;
  eng::Collider* playerCollider = nullptr;
  eng::SceneObject* pickupPrototypeText = nullptr;
};

}  // namespace itemstest
