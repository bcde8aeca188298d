// The weapon handler: level start, switching over available entries, saved placements and the
// starting ammunition of each entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "WeaponsFixture.h"
#include "engine/core/Math.h"
#include "engine/services/Prefs.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponPlacementKeys.h"

namespace weaponstest {
namespace {

// Plays the weapon handler through level start, switching, saved placements and starting
// ammunition. Starting prepares the list: ids are written, names and availability are copied from
// the weapons, and the weapon objects are hidden; a moment later the first entry becomes current
// and is raised. A switch searches the list by availability, changes the current weapon at once,
// then lowers the old object and raises the new one while isEquipping stays set. Placement and
// ammunition tests mostly skip the start and call the entry's own methods, in the order in which
// those depend on each other.
class Handler : public WeaponsFixture {};

TEST_F(Handler, LevelStartHidesEveryWeaponThenRaisesTheFirstEntry) {
  addGun("Pistol");
  addGun("Rifle");
  weaponObject(0).setActive(true);  // a weapon left shown in the scene is hidden too
  start();
  // The list is prepared by 0.16 s. By 0.36 s entry 0 is current but still hidden, and by 0.86 s
  // its raise is under way.
  world.run(0.16);
  EXPECT_FALSE(weaponObject(0).activeSelf());
  EXPECT_FALSE(weaponObject(1).activeSelf());
  // The id is the entry's index, written both to the entry and to the weapon's own component.
  EXPECT_EQ(handler->Weapons[1].Weapon_ID, 1);
  EXPECT_EQ(shooter(1).Weapon_ID, 1);
  world.run(0.2);
  EXPECT_EQ(ammo->_currentWeapon.get(), &weaponObject(0));
  EXPECT_FALSE(weaponObject(0).activeSelf()) << "raised only 0.5 s after it became current";
  world.run(0.5);
  EXPECT_TRUE(ammo->isEquipping);
  settle();
  EXPECT_TRUE(weaponObject(0).activeSelf());
  EXPECT_FALSE(weaponObject(1).activeSelf());
  EXPECT_NEAR(weaponObject(0).transform().localPosition().y, -0.2f, 0.01f);
}

TEST_F(Handler, WithOneEntryTheSwitchInputsDoNothing) {
  addGun("Pistol");
  startReady();
  inputs().nextWeaponInput = true;
  steps();
  inputs().nextWeaponInput = false;
  EXPECT_FALSE(ammo->isEquipping);
  // Not even a search takes place, since an available entry would have been logged.
  EXPECT_FALSE(world.log().contains("isAvailable"));
  EXPECT_TRUE(weaponObject(0).activeSelf());
}

TEST_F(Handler, OnlyTheCurrentEntryAvailableLowersAndRaisesTheSameWeapon) {
  addGun("Pistol");
  addGun("Rifle", false);
  addGun("Shotgun", false);
  startReady();
  inputs().nextWeaponInput = true;
  steps();
  inputs().nextWeaponInput = false;
  // From 0 the search finds 1 unavailable, then 2, which is logged as looped, and comes back to 0.
  EXPECT_EQ(world.log().count("Not Available - Looped"), 1);
  EXPECT_EQ(handler->nextWeapon_ID, 0);
  float lowest = 0;
  int frames = 0;
  // The cap of 200 frames ends the loop if the flag were to stay set.
  while (ammo->isEquipping && frames++ < 200) {
    lowest = std::min(lowest, weaponObject(0).transform().localPosition().y);
    steps();
  }
  EXPECT_LT(lowest, -0.35f) << "it went down first";
  // Two halves of 0.5 s are about 50 frames. A flag dropped between lowering and raising would end
  // the loop near 25.
  EXPECT_GT(frames, 40) << "lowering and raising, each 0.5 s, with the flag held throughout";
  EXPECT_TRUE(weaponObject(0).activeSelf()) << "raised again, not left hidden";
  EXPECT_FALSE(weaponObject(1).activeSelf());
  EXPECT_EQ(ammo->_currentWeapon.get(), &weaponObject(0));
  world.run(1.0);
  EXPECT_NEAR(weaponObject(0).transform().localPosition().y, -0.2f, 0.01f);
}

TEST_F(Handler, NextInputLowersTheOldWeaponThenRaisesTheNext) {
  addGun("Pistol");
  addGun("Rifle");
  startReady();
  inputs().nextWeaponInput = true;
  steps();
  inputs().nextWeaponInput = false;
  EXPECT_EQ(ammo->_currentWeapon.get(), &weaponObject(1)) << "the display shows the new weapon at once";
  EXPECT_TRUE(weaponObject(0).activeSelf());
  EXPECT_FALSE(weaponObject(1).activeSelf());
  // Just past the 0.5 s of lowering, when the two objects change places.
  world.run(0.56);
  EXPECT_FALSE(weaponObject(0).activeSelf());
  EXPECT_TRUE(weaponObject(1).activeSelf());
  EXPECT_TRUE(ammo->isEquipping) << "held from the lowering to the end of the raise";
  settle();
  EXPECT_FALSE(ammo->isEquipping);
  EXPECT_NEAR(weaponObject(1).transform().localPosition().y, -0.2f, 0.02f);
}

TEST_F(Handler, NoSwitchStartsWhileAWeaponIsBeingRaised) {
  addGun("Pistol");
  addGun("Rifle");
  addGun("Shotgun");
  startReady();
  inputs().nextWeaponInput = true;
  // The input stays down for three frames; a second switch would log again and move on to the
  // Shotgun.
  steps(3);
  inputs().nextWeaponInput = false;
  EXPECT_EQ(world.log().count("isAvailable"), 1);
  EXPECT_EQ(ammo->_currentWeapon.get(), &weaponObject(1));
}

// One search: the entries that are available, where it starts and its direction, then the entry it
// must end on and how many lines of each kind it logs.
struct SearchCase {
  int entries;
  std::vector<int> available;
  int current;
  bool forward;
  int expected;
  int notAvailable;
  int looped;
};

class Search : public WeaponsFixture, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, FindsTheNextAvailableEntryAsLogged) {
  const SearchCase& c = GetParam();
  for (int i = 0; i < c.entries; ++i) addGun("Gun " + std::to_string(i), true);
  start();
  world.run(0.16);  // prepared (ids set, availability copied)
  // Set after the preparation, which copies each weapon's availability into the list and would
  // overwrite anything set earlier.
  for (int i = 0; i < c.entries; ++i)
    handler->Weapons[static_cast<std::size_t>(i)].isAvailable =
        std::find(c.available.begin(), c.available.end(), i) != c.available.end();
  // Makes the case's entry the current weapon without a switch; the search takes its starting
  // point from there.
  ammo->Initialize(weaponObject(static_cast<std::size_t>(c.current)), {});
  world.log().clear();
  if (c.forward)
    handler->TryEquipNextWeapon();
  else
    handler->TryEquipPreviousWeapon();
  EXPECT_EQ(handler->currentWeapon_ID, c.current);
  EXPECT_EQ(handler->nextWeapon_ID, c.expected);
  EXPECT_EQ(world.log().count("isAvailable"), c.notAvailable == 0 ? 1 : 0);
  // The looped message contains the plain one, so both are counted together and the looped ones
  // taken off.
  EXPECT_EQ(world.log().count("Not Available") - world.log().count("Not Available - Looped"), c.notAvailable);
  EXPECT_EQ(world.log().count("Not Available - Looped"), c.looped);
  EXPECT_EQ(ammo->_currentWeapon.get(), &weaponObject(static_cast<std::size_t>(c.expected)));
}

// With 4 entries, {0, 2} available and going back from 0, the search wraps to 3, logs it as
// unavailable and stops at 2. With 25 entries and only 0 available, going forward logs 1, then 2
// to 21 as looped, and ends on 21 although that is unavailable. Backward it logs 24, then 23 down
// to 4.
INSTANTIATE_TEST_SUITE_P(
    Switching, Search,
    ::testing::Values(SearchCase{3, {0, 1, 2}, 2, true, 0, 0, 0},    // wraps past the last entry
                      SearchCase{3, {0, 1, 2}, 0, false, 2, 0, 0},   // wraps before the first
                      SearchCase{4, {0, 2}, 0, false, 2, 1, 0},      // skips an unavailable one
                      SearchCase{4, {1, 3}, 3, true, 1, 1, 0},       // skips after wrapping
                      SearchCase{3, {0}, 0, true, 0, 1, 1},          // back to the current one
                      SearchCase{25, {0}, 0, true, 21, 1, 20},       // gives up after 20 more steps
                      SearchCase{25, {0}, 0, false, 4, 1, 20}));

TEST_F(Handler, AListWithoutAnyAvailableEntryIsReportedOnceAndDoesNotCrash) {
  addGun("Pistol", false);
  addGun("Rifle", false);
  startReady();
  EXPECT_EQ(world.log().count("no weapon in the list is available"), 1) << "said when the list is prepared";
  EXPECT_TRUE(weaponObject(0).activeSelf()) << "entry 0 is raised all the same";
  for (int i = 0; i < 3; ++i) {
    handler->TryEquipNextWeapon();
    // Lets one switch finish before the next attempt, as none starts during a raise.
    settle();
    settle();
  }
  EXPECT_EQ(world.log().count("no weapon in the list is available"), 1);
  EXPECT_TRUE(ammo->_currentWeapon);
}

TEST_F(Handler, GetWeaponIdFindsTheEntryOrAnswersZero) {
  addGun("Pistol");
  addGun("Rifle");
  start();
  EXPECT_EQ(handler->GetWeaponID(&weaponObject(1)), 1);
  // Zero is also the first entry's id, so a caller cannot tell "not found" from entry 0.
  EXPECT_EQ(handler->GetWeaponID(player), 0);
  EXPECT_EQ(handler->GetWeaponID(nullptr), 0);
}

// entry() looks the element up on each call, so no reference is kept that a growing list would
// leave dangling.
class Placement : public WeaponsFixture {
 protected:
  WeaponClassification& entry() { return handler->Weapons[0]; }
};

TEST_F(Placement, NeverSavedUsesTheScenePlacement) {
  addGun("Rifle");
  weaponObject(0).transform().setLocalEulerAngles({0, 10, 0});
  // Set by hand because the handler's preparation, which would copy the name from the weapon, has
  // not run.
  entry().WeaponName = "Rifle";
  // Remembers the placement in the scene, which SetWeaponTransform falls back on; it must
  // therefore run first.
  entry().InitializeOriginalValues();
  entry().SetWeaponTransform();
  EXPECT_EQ(entry().WeaponPosition, eng::Vec3(0.2f, -0.2f, 0.5f));
  EXPECT_NEAR(entry().WeaponRotation.y, 10, 1e-3);
  EXPECT_EQ(entry().WeaponScale, eng::Vec3(1));
  // That line is logged when saved values are read, so its absence shows the fallback was taken.
  EXPECT_FALSE(world.log().contains("WeaponRotation"));
}

TEST_F(Placement, OnceTheFirstKeyExistsAllNineAreReadAndMissingOnesAreZero) {
  addGun("Rifle");
  entry().WeaponName = "Rifle";
  entry().InitializeOriginalValues();
  // The X position key decides whether anything is read at all. With three of nine keys present
  // the other six read as 0, which even gives a scale of (0, 0, 2).
  eng::prefs().setFloat("PosX_Rifle", 0.5f);
  eng::prefs().setFloat("RotY_Rifle", 90);
  eng::prefs().setFloat("ScaleZ_Rifle", 2);
  entry().SetWeaponTransform();
  EXPECT_EQ(entry().WeaponPosition, eng::Vec3(0.5f, 0, 0));
  EXPECT_EQ(entry().WeaponRotation, eng::Vec3(0, 90, 0));
  EXPECT_EQ(entry().WeaponScale, eng::Vec3(0, 0, 2));
  EXPECT_TRUE(world.log().contains("WeaponRotation(0.0, 90.0, 0.0)"));
}

TEST_F(Placement, KeysWithoutThePositionXKeyAreIgnored) {
  addGun("Rifle");
  entry().WeaponName = "Rifle";
  entry().InitializeOriginalValues();
  // Saved without the X key, the 3 is passed over and y stays at -0.2.
  eng::prefs().setFloat("PosY_Rifle", 3);
  entry().SetWeaponTransform();
  EXPECT_EQ(entry().WeaponPosition, eng::Vec3(0.2f, -0.2f, 0.5f));
}

TEST_F(Placement, SavedPlacementRoundTripsThroughTheNineKeys) {
  addGun("Rifle");
  entry().WeaponName = "Rifle";
  eng::Transform& t = weaponObject(0).transform();
  t.setLocalPosition({1, 2, 3});
  t.setLocalEulerAngles({10, 20, 30});
  t.setLocalScale({1, 1.5f, 2});
  // Writes the object's present transform to the preferences under the weapon's name, so two
  // weapons of one name would share a placement.
  entry().SaveWeaponTransform();
  for (std::string_view prefix : weapons::kPlacementKeyPrefixes)
    EXPECT_TRUE(eng::prefs().hasKey(weapons::placementKey(prefix, "Rifle"))) << prefix;
  entry().SetWeaponTransform();
  EXPECT_EQ(entry().WeaponPosition, eng::Vec3(1, 2, 3));
  // Compared with a tolerance because angles pass through a rotation and back, while position and
  // scale must match exactly.
  EXPECT_NEAR(entry().WeaponRotation.x, 10, 1e-3);
  EXPECT_NEAR(entry().WeaponRotation.z, 30, 1e-3);
  EXPECT_EQ(entry().WeaponScale, eng::Vec3(1, 1.5f, 2));
}

TEST_F(Placement, TheSavedPlacementIsWhereTheRaisedWeaponSways) {
  addGun("Rifle");
  eng::prefs().setFloat("PosX_Rifle", 0.3f);
  eng::prefs().setFloat("PosY_Rifle", -0.25f);
  eng::prefs().setFloat("PosZ_Rifle", 0.6f);
  // Once the X key exists, a missing scale key would read as 0 and flatten the weapon. The
  // rotation keys can stay out, since 0 is what is wanted there.
  eng::prefs().setFloat("ScaleX_Rifle", 1);
  eng::prefs().setFloat("ScaleY_Rifle", 1);
  eng::prefs().setFloat("ScaleZ_Rifle", 1);
  startReady();
  const auto* motion = weaponObject(0).getComponent<WeaponProceduralVantor>();
  EXPECT_EQ(motion->_weaponSway.defPos, eng::Vec3(0.3f, -0.25f, 0.6f));
  // Time for the raise and the sway to settle on the saved point.
  world.run(4);
  EXPECT_NEAR(eng::mathx::distance(weaponObject(0).transform().localPosition(), {0.3f, -0.25f, 0.6f}), 0, 0.01f);
}

// An entry's three numbers and the rounds expected in the magazine after SetAmmo.
struct AmmoCase {
  int ammo;
  int capacity;
  int current;
  int expectedMagazine;
};

class StartingAmmo : public WeaponsFixture, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(StartingAmmo, EntryValuesReachTheFirearm) {
  const AmmoCase& c = GetParam();
  addGun("Rifle");
  WeaponClassification& e = handler->Weapons[0];
  e.Ammo = c.ammo;
  e.Capacity = c.capacity;
  e.CurrentAmmo = c.current;
  e.SetAmmo();
  EXPECT_EQ(record(0).totalAmmo, c.ammo);
  EXPECT_EQ(record(0).ammoCapacity, c.capacity);
  EXPECT_EQ(record(0).currentAmmo, c.expectedMagazine);
}

// A current count of 0 is replaced by the capacity: {100, 15, 0} gives 15, while 7 stays 7. The
// total plays no part, so {0, 30, 0} still gives a full 30.
INSTANTIATE_TEST_SUITE_P(Entries, StartingAmmo,
                         ::testing::Values(AmmoCase{100, 15, 0, 15},  // 0 means a full magazine
                                           AmmoCase{100, 15, 7, 7}, AmmoCase{0, 30, 0, 30}));

TEST_F(Handler, AMeleeEntryKeepsItsOwnNameAndAvailabilityAndGetsNoAmmunition) {
  addGun("Pistol");
  eng::SceneObject& knife = world.scene().create("Knife", &weaponCamera->transform());
  knife.addComponent<WeaponProceduralVantor>().weaponType = ::WeaponType::Melee;
  auto& melee = knife.addComponent<WeaponMelee>();
  melee.WeaponName = "Knife";
  melee.isAvailable = false;
  WeaponClassification entry;
  entry.WeaponObject.reset(&knife);
  // Added before the start, so the knife is prepared together with the pistol. The entry has
  // neither name nor availability set, and both must come from the melee component.
  handler->Weapons.push_back(entry);
  start();
  world.run(0.16);
  EXPECT_EQ(handler->Weapons[1].WeaponName, "Knife");
  EXPECT_FALSE(handler->Weapons[1].isAvailable);
  EXPECT_EQ(melee.Weapon_ID, 1);
  EXPECT_FALSE(knife.activeSelf());
}

TEST_F(Handler, AWeaponAddedDuringPlayIsPreparedHiddenWithoutDisturbingTheOneInHand) {
  addGun("Pistol");
  startReady();
  const eng::Vec3 inHand = weaponObject(0).transform().localPosition();
  eng::SceneObject& rifle = world.scene().create("Rifle", &weaponCamera->transform());
  rifle.transform().setLocalPosition({0.25f, -0.2f, 0.55f});
  rifle.addComponent<WeaponProceduralVantor>()._equipSway.equipPositionOffset = {0, -0.3f, 0};
  rifle.addComponent<WeaponShooter>().WeaponName = "Rifle";
  WeaponClassification entry;
  entry.WeaponObject.reset(&rifle);
  // Growing the list may move its entries, so references to them must not be held across this
  // line.
  handler->Weapons.push_back(entry);
  // Works at once: no frame is stepped before the checks, so whatever they find was done by this
  // call.
  handler->OnWeaponAdded();
  EXPECT_FALSE(rifle.activeSelf());
  EXPECT_EQ(handler->Weapons[1].WeaponName, "Rifle");
  EXPECT_EQ(rifle.getComponent<WeaponShooter>()->Weapon_ID, 1);
  // The resting height of -0.2 plus the equip offset of -0.3.
  EXPECT_NEAR(rifle.transform().localPosition().y, -0.5f, 1e-4) << "waits in its lowered pose";
  EXPECT_TRUE(weaponObject(0).activeSelf());
  EXPECT_EQ(weaponObject(0).transform().localPosition(), inHand);
}

}  // namespace
}  // namespace weaponstest
