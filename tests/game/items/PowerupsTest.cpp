// Power-ups from pickup to the end of their effect: storing and counting, the inventory slot,
// the timer bar, and the effects read by health, locomotion, hits and ammunition.
#include <gtest/gtest.h>

#include "PowerupsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/Locomotion.h"
#include "weapons/BulletHits.h"
#include "weapons/gc_AmmoManager.h"
#include "world/DestructibleProps.h"

namespace itemstest {
namespace {

using Powerups = PowerupsFixture;

std::string countText(const ItemIdentifier_Powerups& slot) { return slot.powerupsCountText->text; }

// The message is checked on both sides of its 1 s life: present after 0.9 s, gone after 1.1 s. The
// pickup is only deactivated in the same call, so `p` can still be read afterwards.
TEST_F(Powerups, APlayerPickupStoresShowsAMessageAndDisappears) {
  Powerups_Pickup& p = pickup(PowerupType::Invincibility);
  touch(p);
  EXPECT_EQ(manager->_Invincibility.powerupCount, 1);
  EXPECT_FALSE(manager->_Invincibility.isActive) << "picking up does not use it";
  ASSERT_NE(slotOf(PowerupType::Invincibility), nullptr);
  EXPECT_EQ(slotOf(PowerupType::Invincibility)->object().name, "Invincibility");
  EXPECT_EQ(countText(*slotOf(PowerupType::Invincibility)), "1");
  EXPECT_FALSE(p.object().activeSelf());
  EXPECT_TRUE(world.log().contains("Picked up Invincibility"));
  ASSERT_EQ(messages->transform().children().size(), 1u);
  auto* text = messages->transform().children()[0]->object().getComponent<eng::Text>();
  EXPECT_EQ(text->text, "Picked Invincibility");
  seconds(0.9);
  EXPECT_EQ(messages->transform().children().size(), 1u);
  seconds(0.2);
  EXPECT_TRUE(messages->transform().children().empty()) << "the message goes after 1 s";
}

TEST_F(Powerups, OnlyThePlayerPicksUpAndOnlyOnce) {
  Powerups_Pickup& p = pickup(PowerupType::Speedboost);
  eng::SceneObject& zombie = world.scene().create("Zombie");
  zombie.tag = "MorviZombie";
  // The collider's tag decides: the same call with another tag leaves the count at 0.
  p.onTriggerEnter(zombie.addComponent<eng::SphereCollider>());
  EXPECT_EQ(manager->_SpeedBoost.powerupCount, 0);
  touch(p);
  touch(p);  // a second collider of the player in the same step
  EXPECT_EQ(manager->_SpeedBoost.powerupCount, 1);
}

// The one test here that lets the physics world deliver the trigger message: the collider is moved
// onto the pickup and 5 frames (0.1 s) run. The count stays at 1 although the two keep
// overlapping.
TEST_F(Powerups, WalkingIntoThePickupsTriggerPicksItUpOnce) {
  Powerups_Pickup& p = pickup(PowerupType::InfiniteAmmo);
  EXPECT_TRUE(p.object().getComponent<eng::Collider>()->isTrigger()) << "made a trigger before the first frame";
  playerCollider->transform().setPosition(p.transform().position());
  frames(5);
  EXPECT_EQ(manager->_InfiniteAmmo.powerupCount, 1);
  EXPECT_FALSE(p.object().activeSelf());
}

TEST_F(Powerups, TheLastPickupsValuesApplyToAllStoredOfItsKind) {
  collect(PowerupType::Speedboost);
  Powerups_Pickup& faster = pickup(PowerupType::Speedboost);
  // Changed between pickup() and touch(), because the values are passed to the manager at the
  // moment of collecting.
  faster.SpeedBoostAmount = 8;
  faster.SpeedBoostDuration = 3;
  touch(faster);
  EXPECT_EQ(manager->_SpeedBoost.powerupCount, 2);
  EXPECT_FLOAT_EQ(manager->_SpeedBoost.SpeedBoostAmount, 8);
  EXPECT_FLOAT_EQ(manager->_SpeedBoost.SpeedBoostDuration, 3);
  EXPECT_EQ(slots->transform().children().size(), 1u) << "one slot per kind";
  EXPECT_EQ(countText(*slotOf(PowerupType::Speedboost)), "2");
  EXPECT_FLOAT_EQ(slots->getComponent<eng::RectTransform>()->size().x, 120) << "(cell 100 + 20) x 1 slot";
}

// Two are collected so that the slot survives the first use. One frame and 10.0 s make 10.02 s,
// past the 10 s duration but inside the 0.1 s pause, so the effect still holds; at 10.16 s it has
// ended, and at 10.36 s the bar is gone as well.
TEST_F(Powerups, InvincibilityLastsItsDurationAndThePauseBeforeTheFade) {
  collect(PowerupType::Invincibility);
  collect(PowerupType::Invincibility);
  ItemIdentifier_Powerups* slot = slotOf(PowerupType::Invincibility);
  slot->OnItemSelect();
  EXPECT_TRUE(manager->_Invincibility.isActive);
  EXPECT_TRUE(slot->isActive) << "the slot is locked while it runs";
  EXPECT_EQ(countText(*slot), "1");
  EXPECT_EQ(bars(), 1);
  // isActive is set within the click, while the button is checked only after a frame.
  frames(1);
  EXPECT_FALSE(slot->object().getComponent<eng::Button>()->interactable);

  const int before = player->Health.currentHealth = 60;
  seconds(10.0);
  EXPECT_TRUE(manager->_Invincibility.isActive);
  player->Health.OnDamage(30);
  EXPECT_EQ(player->Health.currentHealth, before) << "no damage while invincible";
  seconds(0.14);
  EXPECT_FALSE(manager->_Invincibility.isActive);
  EXPECT_FALSE(slot->isActive) << "usable again once the bar has ended";
  seconds(0.2);
  EXPECT_EQ(bars(), 0) << "the bar is gone 0.1 s after the end";
}

// With a duration of 2 s, the checks fall at 0.3 s (halfway through the fade), 0.6 s (fade done),
// 1.0 s (slider at 1 - 1/2 = 0.5) and 2.02 s (slider at 0, fill red). The effect itself runs on to
// about 2.1 s.
TEST_F(Powerups, TheTimerBarFadesInAndRunsDownToRed) {
  collect(PowerupType::InfiniteAmmo);
  // Set after collecting, since a pickup overwrites the manager's values with its own.
  manager->_InfiniteAmmo.InfiniteAmmoDuration = 2;
  slotOf(PowerupType::InfiniteAmmo)->OnItemSelect();
  ASSERT_EQ(bars(), 1);
  auto& bar = *hud->transform().children()[0]->object().getComponent<Powerups_HUD>();
  EXPECT_EQ(bar._PowerupType, PowerupType::InfiniteAmmo);
  ASSERT_TRUE(bar.FillImage) << "the fill is found below the slider";
  seconds(0.3);
  EXPECT_GT(bar._CanvasGroup->alpha, 0.4f);
  EXPECT_LT(bar._CanvasGroup->alpha, 0.8f);
  seconds(0.3);
  EXPECT_FLOAT_EQ(bar._CanvasGroup->alpha, 1) << "the fade ends on its target";
  seconds(0.4);
  EXPECT_NEAR(bar.durationSlider->value(), 0.5f, 0.02f);
  seconds(1.02);
  EXPECT_FLOAT_EQ(bar.durationSlider->value(), 0);
  EXPECT_EQ(bar.FillImage->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_TRUE(manager->_InfiniteAmmo.isActive) << "the effect ends 0.1 s after the slider";
}

TEST_F(Powerups, UsingTheLastOneRemovesItsSlotAndTheNextPickupMakesANewOne) {
  collect(PowerupType::DamageMultiplier);
  // A Ref turns empty when its object is destroyed, so it can be tested afterwards; a raw pointer
  // would dangle.
  eng::Ref<ItemIdentifier_Powerups> first(slotOf(PowerupType::DamageMultiplier));
  first->OnItemSelect();
  EXPECT_EQ(manager->_DamageMultiplier.powerupCount, 0);
  EXPECT_EQ(slotOf(PowerupType::DamageMultiplier), nullptr);
  // Destruction is only requested by the click; this frame carries it out.
  frames(1);
  EXPECT_FALSE(first) << "the slot object is destroyed";
  collect(PowerupType::DamageMultiplier);
  ItemIdentifier_Powerups* second = slotOf(PowerupType::DamageMultiplier);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(countText(*second), "1");
}

// Using the only boost removes its slot, so the second pickup makes a new one that never saw the
// click. It has to take its lock from the manager's state. The count is still 1 at the end,
// because the second boost was stored but not used.
TEST_F(Powerups, ASlotMadeWhileItsKindRunsStaysLockedUntilTheEffectEnds) {
  collect(PowerupType::Speedboost);
  slotOf(PowerupType::Speedboost)->OnItemSelect();
  frames(1);
  collect(PowerupType::Speedboost);
  ItemIdentifier_Powerups* slot = slotOf(PowerupType::Speedboost);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->isActive) << "a second boost cannot start while the first runs";
  seconds(10.2);
  EXPECT_FALSE(manager->_SpeedBoost.isActive);
  EXPECT_FALSE(slot->isActive);
  EXPECT_EQ(manager->_SpeedBoost.powerupCount, 1);
}

TEST_F(Powerups, TheSpeedBoostReachesTheLocomotionOnlyWhileItRuns) {
  collect(PowerupType::Speedboost);
  // A plain object with no link to the fixture: the boost reaches it through the manager's
  // singleton, 5 being the default amount.
  Locomotion walk;
  EXPECT_FLOAT_EQ(walk.SpeedBoostEnabled(), 0);
  slotOf(PowerupType::Speedboost)->OnItemSelect();
  EXPECT_FLOAT_EQ(walk.SpeedBoostEnabled(), 5);
  seconds(10.2);
  EXPECT_FLOAT_EQ(walk.SpeedBoostEnabled(), 0);
}

// Health before the kit, the kit's amount, and the health expected afterwards, which is the sum
// capped at 100.
struct HealCase {
  int health, amount, healed;
};

// Adds the parameter through WithParamInterface, because PowerupsFixture already derives from Test
// and TestWithParam would bring in a second Test base.
class HealthKits : public PowerupsFixture, public ::testing::WithParamInterface<HealCase> {};

// Two kits are stored so that the slot outlives the first click. The second click works straight
// away because healing takes no lock, and it brings the count to 0.
TEST_P(HealthKits, HealUpToTheMaximumAtOnceWithoutLockingTheSlot) {
  const HealCase& c = GetParam();
  Powerups_Pickup& kit = pickup(PowerupType::Healthkit);
  kit.healthAmount = c.amount;
  touch(kit);
  collect(PowerupType::Healthkit);
  player->Health.currentHealth = c.health;
  ItemIdentifier_Powerups* slot = slotOf(PowerupType::Healthkit);
  slot->OnItemSelect();
  EXPECT_EQ(player->Health.currentHealth, c.healed);
  EXPECT_FALSE(slot->isActive);
  EXPECT_EQ(bars(), 0) << "a health kit has no running effect";
  // The log text contains the amount, so the cases keep it at 50. The line is expected once in
  // each case, also at full health, where the kit is used up without raising anything.
  EXPECT_EQ(world.log().count("Consumed Healthkit and added : 50 health points"), 1);
  slot->OnItemSelect();
  EXPECT_EQ(manager->_HealthKit.powerupCount, 0);
}

// 20 + 50 gives 70; 80 + 50 would be 130 and is capped at 100; 100 stays at 100.
INSTANTIATE_TEST_SUITE_P(Powerups, HealthKits,
                         ::testing::Values(HealCase{20, 50, 70}, HealCase{80, 50, 100}, HealCase{100, 50, 100}));

// Equal minimum and maximum damage take chance out of the result. While the multiplier runs, a hit
// costs 4 x 3 = 12 and leaves 88; after 10.2 s the same hit costs 4 and leaves 84.
TEST_F(Powerups, TheDamageMultiplierReachesTheHitTableWhileItRuns) {
  collect(PowerupType::DamageMultiplier);
  manager->_DamageMultiplier.DamageMultiplierAmount = 3;
  eng::SceneObject& crate = world.scene().createInactive("Crate");
  crate.tag = "Destructible";
  auto& prop = crate.addComponent<DestructibleProps>();
  BulletHits hits;
  hits.minDamage = hits.maxDamage = 4;
  slotOf(PowerupType::DamageMultiplier)->OnItemSelect();
  hits.GiveDamage(crate, nullptr);
  EXPECT_EQ(prop.Health, 100 - 12);
  seconds(10.2);
  hits.GiveDamage(crate, nullptr);
  EXPECT_EQ(prop.Health, 100 - 12 - 4);
}

// ReduceAmmo() returns the rounds left: 5 twice while the effect runs, then 4 once it has ended.
TEST_F(Powerups, InfiniteAmmunitionKeepsTheMagazineWhileItRuns) {
  collect(PowerupType::InfiniteAmmo);
  auto& ammo = world.scene().createInactive("Ammo").addComponent<gc_AmmoManager>();
  ammo.currentWeaponCurrentAmmo = 5;
  slotOf(PowerupType::InfiniteAmmo)->OnItemSelect();
  EXPECT_EQ(ammo.ReduceAmmo(), 5);
  EXPECT_EQ(ammo.ReduceAmmo(), 5);
  seconds(10.2);
  EXPECT_EQ(ammo.ReduceAmmo(), 4);
}

// The effect must end without a bar to time it. Clearing the prefab is not enough, because a
// stored template can take its place, so "PowerupTimerBar" is replaced by an object without a
// Powerups_HUD.
TEST_F(Powerups, WithoutATimerBarTheEffectStillEnds) {
  manager->PowerupsHUDPrefab.reset();
  world.scene().storeTemplate("PowerupTimerBar", world.scene().createInactive("Nothing"));
  collect(PowerupType::Invincibility);
  slotOf(PowerupType::Invincibility)->OnItemSelect();
  EXPECT_TRUE(manager->_Invincibility.isActive);
  seconds(10.2);
  EXPECT_FALSE(manager->_Invincibility.isActive);
  EXPECT_FALSE(slotOf(PowerupType::Invincibility));
}

class Labels : public PowerupsFixture, public ::testing::WithParamInterface<std::pair<PowerupType, const char*>> {};

// The camera has to exist before pickup(), whose closing frame turns the label. With the camera at
// z = -5 and the pickup at x = 3 the direction is diagonal, so an unturned label would fail. A dot
// product above 0.999 allows an error of about 2.5 degrees.
TEST_P(Labels, ShowTheEnumeratorNameMirroredAndFacingTheCamera) {
  const auto& [type, name] = GetParam();
  eng::SceneObject& camera = world.scene().create("Camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition({0, 0, -5});
  Powerups_Pickup& p = pickup(type);
  eng::SceneObject* label = p.PickupHUD.get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getComponentInChildren<eng::Text>()->text, std::string("Pickup\n") + name);
  EXPECT_FLOAT_EQ(label->transform().localScale().x, -1);
  const eng::Vec3 toCamera = glm::normalize(camera.transform().position() - label->transform().position());
  EXPECT_GT(glm::dot(label->transform().forward(), toCamera), 0.999f);
}

// The names are literals and not calls to PowerupTypeName(), so a changed enumerator name shows up
// here.
INSTANTIATE_TEST_SUITE_P(Powerups, Labels,
                         ::testing::Values(std::pair{PowerupType::Healthkit, "Healthkit"},
                                           std::pair{PowerupType::Invincibility, "Invincibility"},
                                           std::pair{PowerupType::Speedboost, "Speedboost"},
                                           std::pair{PowerupType::DamageMultiplier, "DamageMultiplier"},
                                           std::pair{PowerupType::InfiniteAmmo, "InfiniteAmmo"}));

// The fixture sets "Circle" on the manager's invincibility entry and nothing on the pickup, so the
// sprite can only have come from the manager.
TEST_F(Powerups, TheLabelIconIsTheKindsIconFromTheManager) {
  Powerups_Pickup& p = pickup(PowerupType::Invincibility);
  auto* icon = p.transform().find("PickupHUD/Container/Icon")->object().getComponent<eng::Image>();
  EXPECT_EQ(icon->sprite.name, "Circle");
}

}  // namespace
}  // namespace itemstest
