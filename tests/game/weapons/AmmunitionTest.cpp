// The ammunition manager: magazine and reserve through reloads, the reload motion, automatic
// reloads on a held trigger, infinite ammunition and the heads-up counters.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "items/PowerupsManager.h"

namespace weaponstest {
namespace {

class Ammunition : public WeaponsFixture {
 protected:
  /// A raised rifle whose magazine and reserve are set to the given counts.
  WeaponShooter& rifleWith(int capacity, int magazine, int reserve) {
    WeaponShooter& gun = addGun("Rifle");
    // Capacity is set before the weapon starts and the counts after it. The manager works on its
    // own copy of the counts, so Initialize has to run again for the new values to be taken up.
    handler->Weapons[0].Capacity = capacity;
    startReady();
    record(0).currentAmmo = magazine;
    record(0).totalAmmo = reserve;
    ammo->Initialize(weaponObject(0), {});
    return gun;
  }
  void pressReload() {
    inputs().reloadInput = true;
    steps();
  }
};

// A reload moves the smaller of the free room and the reserve. With capacity 15, magazine 3 and
// reserve 100 it moves 12, giving 15 and 88; with an empty magazine and a reserve of 7 it moves
// just 7.
struct ReloadCase {
  int capacity, magazine, reserve;
  int magazineAfter, reserveAfter;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from the fixture.
class Reload : public Ammunition, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reload, TakesWhatTheReserveCanGiveWhenTheMotionEnds) {
  const ReloadCase& c = GetParam();
  rifleWith(c.capacity, c.magazine, c.reserve);
  pressReload();
  EXPECT_FALSE(inputs().reloadInput) << "the request is consumed";
  ASSERT_TRUE(ammo->isReloading);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, c.magazine) << "nothing changes while the weapon is lowered";
  EXPECT_EQ(magazineText->text, std::to_string(c.magazine));
  // The limit of 500 ends the wait if the reload never finishes, and the checks below then fail
  // instead of the test hanging.
  world.runUntil([&] { return !ammo->isReloading; }, 500);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, c.magazineAfter);
  EXPECT_EQ(ammo->currentWeaponTotalAmmo, c.reserveAfter);
  // The weapon's record must agree with the manager's counts, because the next Initialize reads
  // the record.
  EXPECT_EQ(record(0).currentAmmo, c.magazineAfter);
  EXPECT_EQ(record(0).totalAmmo, c.reserveAfter);
  EXPECT_EQ(magazineText->text, std::to_string(c.magazineAfter));
  EXPECT_EQ(reserveText->text, std::to_string(c.reserveAfter));
}

INSTANTIATE_TEST_SUITE_P(Counts, Reload,
                         ::testing::Values(ReloadCase{15, 10, 5, 15, 0},  // exactly covered
                                           ReloadCase{15, 0, 7, 7, 0},    // the whole small reserve
                                           ReloadCase{15, 3, 100, 15, 88}, ReloadCase{30, 0, 30, 30, 0}));

TEST_F(Ammunition, AFullMagazineOrAnEmptyReserveIgnoresTheReloadInput) {
  rifleWith(15, 15, 100);
  pressReload();
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_EQ(ammo->currentWeaponTotalAmmo, 100);
  // The opposite case: the magazine has room for 11 rounds, but the reserve has none to give.
  record(0).currentAmmo = 4;
  record(0).totalAmmo = 0;
  ammo->Initialize(weaponObject(0), {});
  pressReload();
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 4);
}

TEST_F(Ammunition, TheProceduralReloadTakesThreeTimeUnitsAndRefusesShots) {
  rifleWith(15, 3, 100);
  pressReload();
  ASSERT_TRUE(ammo->isReloading);
  // Holds the trigger through the first two seconds of the motion; a shot let through would show
  // as 2 rounds instead of 3.
  inputs().shootInput = true;
  world.run(2.0);
  EXPECT_TRUE(ammo->isReloading);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 3) << "no shot and no refill during the motion";
  inputs().shootInput = false;
  // The motion is still going after 2.0 s and has ended by 2.4 s. The manager's flag and the
  // weapon's own currentlyReloading must both be cleared by then.
  world.run(0.4);
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 15);
  EXPECT_FALSE(weaponObject(0).getComponent<WeaponProceduralVantor>()->_weaponReload.currentlyReloading);
}

TEST_F(Ammunition, AHeldTriggerOnAnEmptyMagazineReloads) {
  // One round in the magazine means the first shot empties it, and the reload then takes 15 of the
  // 30 in reserve.
  rifleWith(15, 1, 30);
  inputs().shootInput = true;
  steps();
  inputs().shootInput = false;
  EXPECT_TRUE(ammo->isReloading) << "the last round went and the trigger is still held";
  EXPECT_EQ(states->currentWeaponState, WeaponState::Reloading);
  world.runUntil([&] { return !ammo->isReloading; }, 500);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 15);
  EXPECT_EQ(ammo->currentWeaponTotalAmmo, 15);
}

TEST_F(Ammunition, AnEmptyMagazineWithTheTriggerReleasedStaysEmpty) {
  rifleWith(15, 0, 30);
  // An empty magazine does not start a reload by itself, even with rounds in reserve; it takes the
  // held trigger below.
  steps(20);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 0);
  EXPECT_FALSE(ammo->isReloading);
  inputs().shootInput = true;
  steps();
  inputs().shootInput = false;
  EXPECT_TRUE(ammo->isReloading) << "holding it reloads";
}

TEST_F(Ammunition, InfiniteAmmunitionNeverLowersTheMagazine) {
  rifleWith(15, 15, 100);
  auto& powerups = world.scene().create("Powerups").addComponent<PowerupsManager>();
  powerups._InfiniteAmmo.isActive = true;
  inputs().shootInput = true;
  // Three seconds of held fire would drain a magazine that was being used up and start an
  // automatic reload, so isReloading is checked as well as the counts.
  world.run(3);
  inputs().shootInput = false;
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 15);
  EXPECT_EQ(ammo->currentWeaponTotalAmmo, 100);
  EXPECT_FALSE(ammo->isReloading);
}

TEST_F(Ammunition, AReloadRequestWaitsUntilTheRaiseHasEnded) {
  addGun("Rifle");
  // Unlike startReady, this does not wait for the raise to end, so the weapon is still being
  // equipped 0.8 s later.
  start();
  world.run(0.8);
  ASSERT_TRUE(ammo->isEquipping);
  // Makes room in the magazine; a full one would ignore the request for a different reason.
  ammo->currentWeaponCurrentAmmo = 5;
  inputs().reloadInput = true;
  steps();
  EXPECT_FALSE(ammo->isReloading);
  // The request is kept, not dropped, so the reload starts after the raise without a second press.
  EXPECT_TRUE(inputs().reloadInput);
  settle();
  steps();
  EXPECT_TRUE(ammo->isReloading);
  world.runUntil([&] { return !ammo->isReloading; }, 500);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 15);
}

TEST_F(Ammunition, CountsSurviveASwitchAwayAndBack) {
  addGun("Pistol");
  addGun("Rifle");
  startReady();
  inputs().shootInput = true;
  // Eleven steps of held fire spend three rounds, from 15 to 12. The other weapon then shows its
  // own full 15, so a count shared by both would be noticed.
  steps(11);
  inputs().shootInput = false;
  ASSERT_EQ(ammo->currentWeaponCurrentAmmo, 12);
  handler->TryEquipNextWeapon();
  settle();
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 15);
  handler->TryEquipPreviousWeapon();
  settle();
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 12);
  EXPECT_EQ(magazineText->text, "12");
}

TEST_F(Ammunition, AMeleeWeaponHidesTheCountsAndAFirearmShowsThemAgain) {
  addGun("Pistol");
  startReady();
  eng::SceneObject& knife = world.scene().createInactive("Knife", &weaponCamera->transform());
  // The knife is never raised; Initialize is called on it directly and goes by its weaponType.
  knife.addComponent<WeaponProceduralVantor>().weaponType = ::WeaponType::Melee;
  // An unusual colour, so that hiding the text by replacing its whole colour would be noticed.
  // Just the alpha may go to 0, and the full colour must come back with the firearm.
  magazineText->color = {1, 0.5f, 0, 1};
  ammo->Initialize(knife, {});
  EXPECT_EQ(magazineText->color.a, 0);
  EXPECT_EQ(reserveText->color.a, 0);
  EXPECT_EQ(separatorText->color.a, 0) << "no lone mark between two hidden counts";
  EXPECT_EQ(magazineText->color.g, 0.5f);
  ammo->Initialize(weaponObject(0), {});
  EXPECT_EQ(magazineText->color, eng::Color(1, 0.5f, 0, 1));
  EXPECT_GT(separatorText->color.a, 0);
  EXPECT_EQ(ammo->WeaponHUD->alpha, 1);
}

TEST_F(Ammunition, AReloadCutShortByHidingTheWeaponRefillsNothing) {
  rifleWith(15, 2, 50);
  pressReload();
  ASSERT_TRUE(ammo->isReloading);
  // Deactivating the weapon ends the motion early. A refill would have moved 13 rounds and left 15
  // and 37, so the unchanged 2 and 50 show that none took place.
  weaponObject(0).setActive(false);
  steps();
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_EQ(ammo->currentWeaponCurrentAmmo, 2);
  EXPECT_EQ(record(0).totalAmmo, 50);
}

}  // namespace
}  // namespace weaponstest
