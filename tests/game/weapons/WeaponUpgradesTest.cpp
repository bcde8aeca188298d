// Upgrades bought in the attribute shop reach the carried weapons when the handler prepares them.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/services/Prefs.h"
#include "weapons/WeaponUpgradesHelper.h"

namespace weaponstest {
namespace {

class WeaponUpgrades : public WeaponsFixture {};

// The pistol has three stored attributes and the rifle none, so one run shows both the replacement
// and the untouched case. Keys are the weapon name, an underscore and the attribute, and the name
// is the one addGun() puts in WeaponName.
TEST_F(WeaponUpgrades, StoredAttributesReplaceTheDesignedOnesAndOneDamageSetsBothEnds) {
  WeaponShooter& pistol = addGun("Pistol");
  pistol.bulletHitProperties.minDamage = 20;
  pistol.bulletHitProperties.maxDamage = 60;
  WeaponShooter& rifle = addGun("Rifle");
  rifle.shooterProperties.fireRate = 10;
  player->addComponent<WeaponUpgradesHelper>();
  // The fraction is dropped, not rounded: 40.7 arrives as 40 at both ends, in place of 20 and 60.
  eng::prefs().setFloat("Pistol_Damage", 40.7f);
  eng::prefs().setFloat("Pistol_ShootRange", 150);
  eng::prefs().setFloat("Pistol_AmmoCapacity", 18);
  startReady();

  EXPECT_EQ(pistol.bulletHitProperties.minDamage, 40);
  EXPECT_EQ(pistol.bulletHitProperties.maxDamage, 40);
  EXPECT_EQ(pistol.shooterProperties.ShootRange, 150);
  // Capacity lands in the handler's entry, not in the shooter. Entry 0 is the pistol because
  // addGun() appends in call order.
  EXPECT_EQ(handler->Weapons[0].Capacity, 18);
  EXPECT_EQ(rifle.shooterProperties.fireRate, 10) << "a weapon with no stored upgrade keeps its values";
  EXPECT_TRUE(world.log().contains("UpgradeShooterWeapon"));
}

}  // namespace
}  // namespace weaponstest
