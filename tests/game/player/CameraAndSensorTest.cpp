// The camera look (limits, broken input, the inventory), the head bob, the gamepad in desktop
// mode, and the awareness sensor's radius rule.
#include <limits>

#include "PlayerFixture.h"
#include "engine/core/Math.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/MemoryPrefs.h"
#include "items/Inventory.h"
#include "progress/PlayerSettings.h"
#include "weapons/gc_AmmoManager.h"

namespace playertest {
namespace {

// Base of the camera tests. SetUp lets the player come to rest on the floor first, so that a later
// change of yaw, pitch or position comes from the input a test gives.
class LookTest : public PlayerFixture {
 protected:
  void SetUp() override {
    build();
    settle();
  }
  // Plays one frame of mouse movement. The overrides are cleared afterwards so that the delta acts
  // once; left in place, it would turn the camera again in each later frame.
  void mouse(eng::Vec2 delta) {
    eng::input().setAxis("Mouse X", delta.x);
    eng::input().setAxis("Mouse Y", delta.y);
    frames(1);
    eng::input().clearOverrides();
  }
};

// Ten moves of 10 units ask for far more than the range at 5 degrees a unit, so the pitch must
// stop exactly at the limit: from -20, the first move alone would reach -70 and is held at -65.
// The pair {65, -65} must give the same range, which a clamp that trusts the order of its bounds
// would not.
TEST_F(LookTest, PitchLimitsLeaveTheViewFreeBetweenThem) {
  // The default limits first, then a scene's pair written larger value first.
  for (const char* limits : {"default", "reversed"}) {
    if (std::string(limits) == "reversed") camera->MinMaxAngle = {65, -65};
    // The first pass ends at 65, so the second needs a level start.
    camera->xRot = 0;
    frames(5);
    EXPECT_FLOAT_EQ(camera->xRot, 0) << limits << ": no input leaves the pitch level";
    mouse({0, 4});
    EXPECT_FLOAT_EQ(camera->xRot, -20) << limits << ": moving the mouse up looks up";
    for (int i = 0; i < 10; ++i) mouse({0, 10});
    EXPECT_FLOAT_EQ(camera->xRot, -65) << limits;
    for (int i = 0; i < 10; ++i) mouse({0, -10});
    EXPECT_FLOAT_EQ(camera->xRot, 65) << limits;
    // Strictly between -1 and 0: the view points below the horizon but never straight down. At 65
    // degrees the value is about -0.91.
    EXPECT_GT(camera->transform().forward().y, -1) << limits << ": looking down";
    EXPECT_LT(camera->transform().forward().y, 0) << limits;
  }
}

// A bad delta must be dropped whole, not clamped. A clamped 1e9 on the pitch axis would end at a
// limit, while the test wants the pitch still at 0 and the yaw still at the 10 degrees given by
// the good move of 2 units.
TEST_F(LookTest, BrokenLookInputIsIgnored) {
  mouse({2, 0});
  ASSERT_FLOAT_EQ(camera->yRot, 10);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (eng::Vec2 bad : {eng::Vec2{nan, 0}, eng::Vec2{0, nan}, eng::Vec2{1e9f, 0}, eng::Vec2{0, -1e9f},
                        eng::Vec2{std::numeric_limits<float>::infinity(), 0}}) {
    mouse(bad);
    EXPECT_FLOAT_EQ(camera->yRot, 10);
    EXPECT_FLOAT_EQ(camera->xRot, 0);
    // A NaN that slipped into the transform would stay there for later frames, so the rotation is
    // checked as well as the two angles.
    EXPECT_TRUE(eng::mathx::finite(camera->transform().rotation()));
  }
}

// The weapon camera is a child and inherits the main camera's turn already, so a look that also
// added its own rotation to it would open an angle between the two.
TEST_F(LookTest, WeaponCameraTurnsWithTheMainCamera) {
  auto& weaponCam = world.scene().create("Weapon Camera", &camera->transform()).addComponent<eng::Camera>();
  camera->weaponCamera.reset(&weaponCam);
  mouse({6, -3});
  EXPECT_LT(eng::mathx::angle(weaponCam.transform().rotation(), camera->transform().rotation()), 1e-3f);
}

TEST_F(LookTest, OpenInventoryStopsTheLook) {
  auto& inv = world.scene().create("Inventory").addComponent<Inventory>();
  inv.inventoryIsOpen = true;
  mouse({5, 5});
  EXPECT_FLOAT_EQ(camera->yRot, 0);
}

// Pad axes keep their value until set again, so both sticks stay pushed through all twelve frames.
// The right one keeps turning the player's view while he walks, which is why the last check asks
// only for some progress along z and not for a walking speed.
TEST_F(LookTest, GamepadDrivesDesktopMode) {
  eng::input().setPadAxis(eng::PadAxis::LeftY, 1);
  eng::input().setPadAxis(eng::PadAxis::RightX, 1);
  frames(2);
  EXPECT_NEAR(controller->Inputs.inputVector.y, 1, 1e-5f);
  EXPECT_GT(camera->yRot, 0);
  const eng::Vec3 start = position();
  frames(10);
  EXPECT_GT(position().z - start.z, 0.1f);
}

// First measures one turn per device with default settings, then repeats the same turn under each
// saved setting and compares the two. No frame runs between a save and the turn, so a saved value
// has to act in the very next frame.
TEST_F(LookTest, SavedSettingsScaleEachDeviceInvertThePitchAndSetTheViewAtOnce) {
  // Keeps the saves of this test in memory, apart from stored settings.
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  struct Case {
    const char* what;
    float mouseLook, padLook;
    bool invert, pad;  // pad: the right stick turns, else the mouse
    // yawScale is expected on both axes, since sensitivity scales the whole look; pitchSign
    // touches the pitch alone.
    float yawScale, pitchSign;
  } cases[] = {{"defaults, mouse", 1, 1, false, false, 1, 1},
               {"mouse doubled, stick untouched", 2, 0.5f, false, false, 2, 1},
               {"stick halved, mouse untouched", 2, 0.5f, false, true, 0.5f, 1},
               {"inverted mouse", 1, 1, true, false, 1, -1}};
  // Returns the change of yaw and pitch and not the angles themselves, so each case is independent
  // of where the one before left the camera. The turns are small because a pitch that met its
  // limit would give too short a difference.
  auto turn = [&](bool pad) {
    const float yaw0 = camera->yRot, pitch0 = camera->xRot;
    if (pad) {
      eng::input().setPadAxis(eng::PadAxis::RightX, 0.5f);
      eng::input().setPadAxis(eng::PadAxis::RightY, 0.5f);
      frames(1);
      // The stick would otherwise go on turning the camera during the following mouse cases.
      eng::input().setPadAxis(eng::PadAxis::RightX, 0);
      eng::input().setPadAxis(eng::PadAxis::RightY, 0);
    } else {
      mouse({1, 1});
    }
    return eng::Vec2{camera->yRot - yaw0, camera->xRot - pitch0};
  };
  PlayerSettings::reset();
  auto* view = camera->object().getComponent<eng::Camera>();
  const float designed = view->fieldOfView;
  const eng::Vec2 mouseBase = turn(false), padBase = turn(true);
  // With a base of zero, every scaled expectation below would be zero too and the cases would
  // prove nothing.
  ASSERT_NE(mouseBase.x, 0);
  ASSERT_NE(padBase.x, 0);
  for (const Case& c : cases) {
    PlayerSettings::Values v;
    v.mouseLook = c.mouseLook;
    v.padLook = c.padLook;
    v.invertLook = c.invert;
    PlayerSettings::save(v);
    const eng::Vec2 base = c.pad ? padBase : mouseBase;
    const eng::Vec2 d = turn(c.pad);
    // If one mouse unit gives a yaw of 5, the doubled mouse must give 10. The inverted case keeps
    // that 5 and turns a pitch of -5 into 5.
    EXPECT_NEAR(d.x, base.x * c.yawScale, 1e-3f) << c.what;
    EXPECT_NEAR(d.y, base.y * c.yawScale * c.pitchSign, 1e-3f) << c.what;
  }

  // The field of view is applied by the running camera, so a frame is needed after the save and
  // again after the reset.
  PlayerSettings::Values wide;
  wide.fieldOfView = 80;
  PlayerSettings::save(wide);
  frames(1);
  EXPECT_FLOAT_EQ(view->fieldOfView, 80);
  PlayerSettings::reset();
  frames(1);
  EXPECT_FLOAT_EQ(view->fieldOfView, designed) << "the reset brings the scene's own view back";
}

// Walking has a bob entry and Running has none. Without an entry the camera must stay where the
// last bob left it, neither moving on nor jumping back to its rest position.
TEST_F(LookTest, HeadBobFollowsTheEntryOfTheStateAndHoldsWithoutOne) {
  BobState walk;
  walk.headBobStateName = "Walking";
  walk.verticalFactor = 0.1f;
  walk.speed = 1;
  walk.interval = 1;
  camera->_cameraHeadBob.bobStates = {walk};
  eng::input().setAxis("Vertical", 1);
  frames(10);
  ASSERT_EQ(state(), PlayerStates::Walking);
  const eng::Vec3 bobbed = camera->transform().localPosition();
  EXPECT_GT(bobbed.y, camera->camPos.y);
  frames(1);
  EXPECT_NE(camera->transform().localPosition(), bobbed);
  eng::input().setButton("Run", true);  // no entry for Running
  frames(2);
  ASSERT_EQ(state(), PlayerStates::Running);
  const eng::Vec3 held = camera->transform().localPosition();
  EXPECT_NE(held, bobbed) << "the last walking frame still bobbed";
  frames(10);
  EXPECT_EQ(camera->transform().localPosition(), held);
}

// One row of the sensor table: the player and weapon state to force, the conditions that can block
// a shot, and the radius expected after one frame.
struct SensorCase {
  const char* name;
  PlayerStates player;
  WeaponState weapon;
  int magazine;
  bool reloading, equipping, inventoryOpen;
  float radius;
};

class SensorTable : public PlayerFixture, public ::testing::WithParamInterface<SensorCase> {};

// Different from the running radius of 3, so that a result shows which rule was taken.
constexpr float kShooting = 20;

TEST_P(SensorTable, RadiusFollowsTheRule) {
  const SensorCase& c = GetParam();
  build();
  auto& ammo = world.scene().create("Ammo").addComponent<gc_AmmoManager>();
  auto& inv = world.scene().create("Inventory").addComponent<Inventory>();
  // Runs before the values are written, so that what the components set in their first frame
  // cannot replace them.
  frames(1);
  states->radiusWhileShooting = kShooting;
  ammo.currentWeaponCurrentAmmo = c.magazine;
  ammo.isReloading = c.reloading;
  ammo.isEquipping = c.equipping;
  inv.inventoryIsOpen = c.inventoryOpen;
  states->currentWeaponState = c.weapon;
  controller->setEnabled(false);  // keep the state below as written
  states->currentPlayerState = c.player;
  frames(1);
  EXPECT_FLOAT_EQ(states->sensorRadius, c.radius);
  // The collider must be resized along with the stored number, since other objects meet the
  // collider.
  EXPECT_FLOAT_EQ(states->sensorCollider->getComponent<eng::SphereCollider>()->radius(), c.radius);
}

using PS = PlayerStates;
using WS = WeaponState;
// Firing is decided before running. With rounds left and nothing blocking the shot the radius is
// kShooting, even while running; an empty magazine, a reload, an equip or the open inventory makes
// it 0. RunningFiringEmpty therefore gives 0 and not 3. Running counts only when the weapon is not
// firing, as in RunningWhileReloading.
INSTANTIATE_TEST_SUITE_P(
    Player, SensorTable,
    ::testing::Values(SensorCase{"Standing", PS::Idle, WS::Idle, 10, false, false, false, 0},
                      SensorCase{"Walking", PS::Walking, WS::Idle, 10, false, false, false, 0},
                      SensorCase{"InTheAir", PS::Jumping, WS::Idle, 10, false, false, false, 0},
                      SensorCase{"Running", PS::Running, WS::Idle, 10, false, false, false, 3},
                      SensorCase{"RunningWhileReloading", PS::Running, WS::Reloading, 0, true, false, false, 3},
                      SensorCase{"Firing", PS::Idle, WS::Firing, 10, false, false, false, kShooting},
                      SensorCase{"RunningAndFiring", PS::Running, WS::Firing, 10, false, false, false, kShooting},
                      SensorCase{"FiringEmpty", PS::Idle, WS::Firing, 0, false, false, false, 0},
                      SensorCase{"RunningFiringEmpty", PS::Running, WS::Firing, 0, false, false, false, 0},
                      SensorCase{"FiringWhileReloading", PS::Idle, WS::Firing, 10, true, false, false, 0},
                      SensorCase{"FiringWhileEquipping", PS::Idle, WS::Firing, 10, false, true, false, 0},
                      SensorCase{"FiringInInventory", PS::Idle, WS::Firing, 10, false, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The sensor has to exist as soon as the player is built, before any frame. As a child at offset
// zero it moves with him, and its radius of 0 keeps him unheard until a state calls for more.
TEST_F(PlayerFixture, AwarenessSensorIsASilentTriggerOnThePlayer) {
  build();
  eng::SceneObject* sensor = states->sensorCollider.get();
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->name, "Awareness Sensor");
  EXPECT_EQ(sensor->tag, "AwarenessTrigger");
  EXPECT_EQ(sensor->layer(), 13);
  EXPECT_EQ(sensor->transform().parent(), &player->transform());
  EXPECT_EQ(sensor->transform().localPosition(), eng::Vec3{0});
  auto* sphere = sensor->getComponent<eng::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_FLOAT_EQ(sphere->radius(), 0);
  frames(1);
  EXPECT_FLOAT_EQ(states->radiusWhileRunning, controller->Locomotion.HearRange);
}

}  // namespace
}  // namespace playertest
