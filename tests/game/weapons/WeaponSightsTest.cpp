// Aiming down the sights puts each firearm's sight mark (the front post's dot, a scope's or a
// holographic sight's centre) on the camera's axis, where the crosshair was: the aim pose and the
// model agree.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "weapons/WeaponShooter.h"

namespace {

// Off the axis by at most this (m, at about 0.3-0.5 m from the eye: under 2 px at 720 lines).
constexpr float kOnAxis = 0.002f;
// The dot sits just under the line of sight, its top on it.
constexpr float kDotBelowLine = 0.005f;
// Nearest a mark may be to the eye (m): a scope's reticle sits in its eyepiece.
constexpr float kNearest = 0.05f;

struct Sight {
  const char* weapon;
  const char* mark;
};

TEST(WeaponSights, TheAimPoseLaysEachSightMarkOnTheCameraAxis) {
  eng::TestWorld world;
  const Sight sights[] = {{"WeaponPistol", "Front Sight Dot"},   {"WeaponRevolver", "Front Sight Dot"},
                          {"WeaponRifle", "Front Sight Dot"},    {"WeaponShotgun", "Front Sight Dot"},
                          {"WeaponSMG", "Front Sight Dot"},      {"WeaponCarbine", "Front Sight Dot"},
                          {"WeaponLMG", "Front Sight Dot"},      {"WeaponSniperRifle", "Reticle Dot"},
                          {"WeaponPlasmaLauncher", "Holo Dot"}};
  for (const Sight& s : sights) {
    eng::SceneObject* weapon = world.scene().templateObject(s.weapon);
    ASSERT_NE(weapon, nullptr) << s.weapon;
    const auto* shooter = weapon->getComponent<WeaponShooter>();
    ASSERT_NE(shooter, nullptr) << s.weapon;
    const IronSight& aim = shooter->ironSightProperties;
    eng::Transform* mark = weapon->transform().find(std::string("Model/") + s.mark);
    ASSERT_NE(mark, nullptr) << s.weapon << " has a " << s.mark;
    const eng::Vec3 local = weapon->transform().inverseTransformPoint(mark->position());
    const eng::Vec3 seen = aim.tweenPosition + eng::mathx::euler(aim.tweenRotation) * local;
    EXPECT_LT(std::abs(seen.x), kOnAxis) << s.weapon;
    EXPECT_LT(seen.y, kOnAxis) << s.weapon << ": the mark is under the line of sight";
    EXPECT_GT(seen.y, -kDotBelowLine) << s.weapon << ": and no lower than its own size";
    EXPECT_GT(seen.z, kNearest) << s.weapon << ": in front of the eye, past the weapon camera's near plane";
  }
}

}  // namespace
