// The authored power-up templates work together: a pickup from content, stored through the
// manager template, shown in a slot from the slot template, timed by the timer-bar template
// under the HUD template's "PowerupsHUD".
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/ItemIdentifier_Powerups.h"
#include "items/PowerupsManager.h"
#include "items/Powerups_HUD.h"
#include "items/Powerups_Pickup.h"

namespace itemstest {
namespace {

// Uses the world's stored templates in place of prototypes built in code. The two singletons are
// cleared on both sides of a test because they outlive its world.
class PowerupContent : public ::testing::TestWithParam<std::pair<const char*, PowerupType>> {
 protected:
  PowerupContent() {
    PowerupsManager::Instance.reset();
    Inventory::Instance.reset();
  }
  ~PowerupContent() override {
    PowerupsManager::Instance.reset();
    Inventory::Instance.reset();
  }
  // Clones a template and activates the clone. ASSERT_NE needs a function returning void, so a
  // missing template is reported by name with EXPECT_NE.
  eng::SceneObject& place(const char* name) {
    eng::SceneObject* t = world.scene().templateObject(name);
    EXPECT_NE(t, nullptr) << name;
    eng::SceneObject& o = world.scene().clone(*t);
    o.setActive(true);
    return o;
  }
  eng::TestWorld world;
};

// No container is handed to the managers by pointer, so the names and the nesting Inventory /
// ItemContainer / SlotsContainer_Powerups have to match what they look up. The HUD and the page
// are therefore created before the managers.
TEST_P(PowerupContent, APickupFromContentIsStoredUsedAndTimed) {
  const auto& [name, type] = GetParam();
  eng::SceneObject& canvas = world.scene().create("Vantor FPS UI");
  canvas.addComponent<eng::RectTransform>();
  place("PowerupsHUD").transform().setParent(&canvas.transform(), false);
  eng::SceneObject& inventoryCanvas = world.scene().create("Inventory", &canvas.transform());
  eng::SceneObject& items = world.scene().create("ItemContainer", &inventoryCanvas.transform());
  world.scene().create("SlotsContainer_Powerups", &items.transform()).addComponent<eng::RectTransform>();
  place("PowerupsManager");
  world.scene().create("Inventory Manager").addComponent<Inventory>();

  eng::SceneObject& pickupObject = place(name);
  world.step(1);
  Inventory::Instance->OnCLick_Powerups();  // the screen opens on its weapons page
  auto* pickup = pickupObject.getComponent<Powerups_Pickup>();
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->_PowerupType, type);
  EXPECT_EQ(pickup->PickupHUD->getComponentInChildren<eng::Text>()->text, "Pickup\n" + PowerupTypeName(type));

  eng::SceneObject& feet = world.scene().create("Feet");
  feet.tag = "Player";
  // This world has no physics system added, so the trigger message is delivered by hand; the tag
  // on "Feet" is what marks the collider as the player's.
  pickup->onTriggerEnter(feet.addComponent<eng::SphereCollider>());
  eng::SceneObject* messages = world.scene().find("PickupMessagesContainer");
  ASSERT_EQ(messages->transform().children().size(), 1u);
  EXPECT_EQ(messages->transform().children()[0]->object().getComponent<eng::Text>()->text,
            "Picked " + PowerupTypeName(type));

  auto* slot = world.scene().findObjectOfType<ItemIdentifier_Powerups>();
  ASSERT_NE(slot, nullptr);
  world.step(1);
  EXPECT_EQ(slot->powerupsCountText->text, "1");
  slot->OnItemSelect();
  eng::SceneObject* bars = world.scene().find("PowerupsHUD");
  // A health kit acts at once and has nothing to time, so it gets no bar; the other four kinds get
  // one each.
  EXPECT_EQ(bars->transform().children().size(), type == PowerupType::Healthkit ? 0u : 1u);
  // The default duration is 10 s, the effect ends about 0.1 s later and the bar goes 0.1 s after
  // that, which makes 10.2 s; the rest is margin.
  world.run(10.3);
  EXPECT_FALSE(PowerupsManager::Instance->_Invincibility.isActive);
  EXPECT_FALSE(PowerupsManager::Instance->_SpeedBoost.isActive);
  // The two flags above belong to invincibility and speed boost; for the damage multiplier and
  // infinite ammunition the empty bar list is the sign that the timer has ended.
  EXPECT_TRUE(bars->transform().children().empty());
  // The templates load without a complaint (a headless world has no audio system to play in).
  for (const eng::log::Line& line : world.log().lines())
    if (line.text.find("No audio system") == std::string::npos) {
      // Any line above or below Info level fails the test, apart from the audio message filtered
      // out above.
      EXPECT_EQ(line.level, eng::log::Level::Info) << line.text;
    }
}

// Template names and enumerators differ in spelling ("PickupHealthKit" against Healthkit,
// "PickupSpeedBoost" against Speedboost), so each pair is written out and not derived.
INSTANTIATE_TEST_SUITE_P(Templates, PowerupContent,
                         ::testing::Values(std::pair{"PickupHealthKit", PowerupType::Healthkit},
                                           std::pair{"PickupInvincibility", PowerupType::Invincibility},
                                           std::pair{"PickupSpeedBoost", PowerupType::Speedboost},
                                           std::pair{"PickupDamageMultiplier", PowerupType::DamageMultiplier},
                                           std::pair{"PickupInfiniteAmmo", PowerupType::InfiniteAmmo}));

}  // namespace
}  // namespace itemstest
