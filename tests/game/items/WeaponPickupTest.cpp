// Weapon pickups: ammunition for a carried weapon, a new weapon handed over, the optional switch,
// the message, and the pickups that must give nothing.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "items/ItemIdentifier_Weapons.h"
#include "weapons/WeaponMelee.h"

namespace itemstest {
namespace {

using WeaponPickup = ItemsFixture;

// Reads the container's last child only, so a test sees the most recently appended message. An
// empty container and a last child without a Text both give an empty string, so a comparison with
// the wanted wording fails instead of crashing.
std::string lastMessage(const eng::SceneObject& container) {
  const auto& children = container.transform().children();
  if (children.empty()) return {};
  const auto* text = children.back()->object().getComponentInChildren<eng::Text>(true);
  return text ? text->text : std::string();
}

TEST_F(WeaponPickup, TheWeaponInHandGetsExactlyItsAmmunitionAndNoSwitch) {
  startReady();
  ASSERT_EQ(inHand(), pistol);
  Shoot& rounds = pistol->getComponent<WeaponShooter>()->shooterProperties;
  // Copied before the touch: rounds refers to the live counts and would already hold the new ones
  // afterwards.
  const int magazine = rounds.currentAmmo, reserve = rounds.totalAmmo;
  // The pickup offers a magazine size of 8 while the pistol has 12, so taking it over by mistake
  // would show in the capacity check.
  Weapon_Pickup& p = pickup(pistol, 24, 8, true);
  touch(p);
  EXPECT_EQ(rounds.totalAmmo, reserve + 24);
  EXPECT_EQ(rounds.currentAmmo, magazine);
  EXPECT_EQ(rounds.ammoCapacity, 12) << "a carried weapon keeps its magazine size";
  EXPECT_EQ(reserveText->text, std::to_string(reserve + 24)) << "the HUD counts at once";
  EXPECT_EQ(magazineText->text, std::to_string(magazine));
  EXPECT_FALSE(ammo->isEquipping) << "no switch to the weapon already in hand";
  EXPECT_FALSE(p.object().activeSelf());
  EXPECT_EQ(lastMessage(*messages), "Picked Pistol (+24)");
}

// Pairs the pickup's flag with the outcome wanted once time has passed.
struct NewWeaponCase {
  bool equipOnPickup;
  bool switches;
};

class NewWeapon : public ItemsFixture, public ::testing::WithParamInterface<NewWeaponCase> {};

TEST_P(NewWeapon, ANewFirearmComesWithFullMagazineItsReserveAndASlot) {
  startReady();
  Shoot& rounds = shotgun->getComponent<WeaponShooter>()->shooterProperties;
  // Leftover counts that the pickup has to replace. If it added to them, the reserve would read
  // 524 instead of 24, and an untouched magazine would still hold 3 instead of 8.
  rounds.totalAmmo = 500;
  rounds.currentAmmo = 3;
  const std::size_t listed = handler->Weapons.size();
  touch(pickup(shotgun, 24, 8, GetParam().equipOnPickup));
  EXPECT_EQ(handler->Weapons.size(), listed) << "the listed entry is handed over, not doubled";
  EXPECT_TRUE(handler->Weapons[1].isAvailable);
  EXPECT_EQ(rounds.totalAmmo, 24);
  EXPECT_EQ(rounds.ammoCapacity, 8);
  EXPECT_EQ(rounds.currentAmmo, 8);
  EXPECT_EQ(weaponImage->sprite.name, "PickedIcon") << "the HUD image shows the new weapon at once";
  const auto slots = slotsOf(*weaponsPage);
  ASSERT_EQ(slots.size(), 1u) << "the pickup adds one slot (the page shows only what was built)";
  EXPECT_EQ(slots[0]->name, "Shotgun");
  EXPECT_EQ(slots[0]->getComponent<ItemIdentifier_Weapons>()->Weapon_ID, 1);
  // The list, counts, image and slot are checked before any time passes. Which weapon is in hand
  // is checked only after a run and settle(), as a switch needs time.
  world.run(0.1);
  settle();
  EXPECT_EQ(inHand(), GetParam().switches ? shotgun : pistol);
  EXPECT_EQ(shotgun->activeSelf(), GetParam().switches) << "a weapon not switched to waits hidden";
}

INSTANTIATE_TEST_SUITE_P(EquipOnPickup, NewWeapon,
                         ::testing::Values(NewWeaponCase{false, false}, NewWeaponCase{true, true}));

// Follows one shotgun through three pickups: the first hands it over with 24 rounds, the second
// makes 34, the third 44. Only the third asks for the switch.
TEST_F(WeaponPickup, ACarriedWeaponNotInHandGrowsSilentlyOrIsSwitchedTo) {
  startReady();
  touch(pickup(shotgun, 24, 8, false));
  Shoot& rounds = shotgun->getComponent<WeaponShooter>()->shooterProperties;
  touch(pickup(shotgun, 10, 4, false));
  EXPECT_EQ(rounds.totalAmmo, 34);
  EXPECT_EQ(rounds.ammoCapacity, 8) << "only a new weapon takes the pickup's magazine size";
  EXPECT_EQ(reserveText->text, std::to_string(ammo->currentWeaponTotalAmmo)) << "the pistol's counts stay";
  // Gives an unwanted switch a few frames to begin before its absence is checked.
  frames(5);
  EXPECT_FALSE(ammo->isEquipping);
  touch(pickup(shotgun, 10, 4, true));
  settle();
  EXPECT_EQ(inHand(), shotgun);
  EXPECT_EQ(rounds.totalAmmo, 44);
}

TEST_F(WeaponPickup, AMeleeWeaponBringsNoAmmunitionAndNamesItselfOnly) {
  startReady();
  touch(pickup(knife, 24, 8, false));
  EXPECT_TRUE(handler->Weapons[2].isAvailable);
  EXPECT_EQ(lastMessage(*messages), "Picked Knife");
  // A second knife pickup covers the weapon already being carried: it is used up, yet the list
  // keeps its three entries.
  Weapon_Pickup& again = pickup(knife, 24, 8, false);
  touch(again);
  EXPECT_FALSE(again.object().activeSelf()) << "taken, though it adds nothing";
  EXPECT_EQ(handler->Weapons.size(), 3u);
}

TEST_F(WeaponPickup, APickupWithoutItsWeaponGivesNothingAndStays) {
  startReady();
  Weapon_Pickup& p = pickup(nullptr);
  touch(p);
  // The second touch works only because the first left the pickup active. Each logs the line once,
  // which makes the two counted below.
  touch(p);
  EXPECT_TRUE(p.object().activeSelf());
  EXPECT_TRUE(messages->transform().children().empty());
  int lines = 0;
  for (const auto& line : world.log().lines()) lines += line.text == "Please assign the weapon object";
  EXPECT_EQ(lines, 2) << "said again in every step the player stands in it";
}

TEST_F(WeaponPickup, OnlyThePlayerTakesItAndNotDuringAReload) {
  startReady();
  Weapon_Pickup& p = pickup(pistol);
  eng::SceneObject& zombie = world.scene().create("Zombie");
  zombie.tag = "MorviZombie";
  // Calls the trigger directly with the zombie's collider, so its tag is what the pickup has to
  // turn down.
  p.onTriggerStay(zombie.addComponent<eng::SphereCollider>());
  EXPECT_TRUE(p.object().activeSelf());
  // The flag is set by hand and the same pickup is touched before and after it is cleared, so the
  // flag alone decides the outcome.
  ammo->isReloading = true;
  touch(p);
  EXPECT_TRUE(p.object().activeSelf()) << "waits for the reload to end";
  ammo->isReloading = false;
  touch(p);
  EXPECT_FALSE(p.object().activeSelf());
}

TEST_F(WeaponPickup, ATemplatePickupFindsItsHiddenWeaponByPath) {
  startReady();
  // The path lookup has to reach an inactive object. Were the shotgun active, the test would pass
  // without showing that.
  ASSERT_FALSE(shotgun->activeSelf());
  // Created inactive so that the path is filled in before the pickup wakes; the weapon has to be
  // found by the time setActive() returns.
  eng::SceneObject& o = world.scene().createInactive("Drop");
  auto& p = o.addComponent<Weapon_Pickup>();
  p.WeaponObjectPath = "Player/Main Camera/Weapon Camera/Shotgun";
  o.setActive(true);
  EXPECT_EQ(p.WeaponObject.get(), shotgun);
}

}  // namespace
}  // namespace itemstest
