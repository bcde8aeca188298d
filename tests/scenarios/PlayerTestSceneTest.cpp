// The player test yard from its content files: injected keys walk and jump the player, and in the
// touch version a finger on the on-screen stick walks it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/UiSystem.h"
#include "engine/services/MemoryPrefs.h"
#include "player/VantorFPSController.h"
#include "progress/ControlBindings.h"

namespace {

// Drives the player through simulated input and judges the result by its state and by the distance
// it covers. The fixture adds input, UI and physics to an empty world, then load() brings in a
// scene by name and lets it settle. The tests change the shared eng::input(), step the world and
// read the controller back. Injecting and stepping alternate, because the controller reacts while
// the world is stepped.
class PlayerTestScene : public ::testing::Test {
 protected:
  PlayerTestScene() {
    eng::input().reset();
    eng::input().setScreenSize({1280, 720});
    world.engine().addSystem<eng::InputSystem>();
    world.engine().addSystem<eng::UiSystem>();
    world.engine().addSystem<eng::PhysicsWorld>();
  }
  ~PlayerTestScene() override { eng::input().reset(); }

  // The 30 steps let the player come to rest, so the Idle check and the start positions describe a
  // standing player.
  VantorFPSController& load(const char* name) {
    const eng::LoadResult r = eng::loadSceneFile(world.scene(), eng::scenePath(name));
    EXPECT_TRUE(r.ok) << r.error;
    world.step(30);
    VantorFPSController* player = VantorFPSController::Instance.get();
    EXPECT_NE(player, nullptr);
    return *player;
  }
  float forwardOf(const VantorFPSController& p) const { return p.transform().position().z; }

  eng::TestWorld world;
};

TEST_F(PlayerTestScene, KeysWalkAndJumpTheDesktopPlayer) {
  VantorFPSController& player = load("PlayerTest");
  EXPECT_FALSE(player.Inputs.usingMobileInputs);
  EXPECT_EQ(world.scene().find("Mobile Controls Rig"), nullptr);
  EXPECT_EQ(player.Locomotion.CurrentPlayerState, PlayerStates::Idle);
  EXPECT_NE(world.scene().find("Player/Awareness Sensor"), nullptr);

  const float start = forwardOf(player);
  eng::input().setKey(eng::Key::W, true);
  world.step(50);
  EXPECT_EQ(player.Locomotion.CurrentPlayerState, PlayerStates::Walking);
  // Fifty steps count as one second: the distance walked along z has to match walkSpeed within
  // 0.1.
  EXPECT_NEAR(forwardOf(player) - start, player.Locomotion.walkSpeed, 0.1f);

  eng::input().setKey(eng::Key::Space, true);
  world.step(3);
  eng::input().setKey(eng::Key::Space, false);
  EXPECT_EQ(player.Locomotion.CurrentPlayerState, PlayerStates::Jumping);
  // W is still held, so this jump starts from a walk. Polling for up to 100 steps spares the test
  // from knowing the exact air time.
  EXPECT_TRUE(world.runUntil([&] { return player.Locomotion.CurrentPlayerState == PlayerStates::Landing; }, 100));
  EXPECT_EQ(player.Health.currentHealth, player.Health.Health);
}

TEST_F(PlayerTestScene, AReboundKeyWalksThePlayerAndTheOldKeyNoLonger) {
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  VantorFPSController& player = load("PlayerTest");
  const std::vector<ControlBindings::Slot> slots{{"Vertical", eng::BindingPart::Positive},
                                                 {"Vertical", eng::BindingPart::Negative}};
  ControlBindings::rebind(slots[0], "i", slots);

  const float start = forwardOf(player);
  eng::input().setKey(eng::Key::W, true);
  world.step(50);
  EXPECT_NEAR(forwardOf(player), start, 0.01f) << "W is free";
  eng::input().setKey(eng::Key::W, false);

  // As after a restart: the saved binding is laid over the project's again.
  eng::clearBindingOverrides();
  // The overrides were just cleared, so the new key works only if apply() reads it back from the
  // store. `start` still holds, since W moved nobody.
  ControlBindings::apply();
  eng::input().setKey(eng::Key::I, true);
  world.step(50);
  EXPECT_EQ(player.Locomotion.CurrentPlayerState, PlayerStates::Walking);
  EXPECT_NEAR(forwardOf(player) - start, player.Locomotion.walkSpeed, 0.1f);
}

TEST_F(PlayerTestScene, StickWalksTheTouchPlayer) {
  VantorFPSController& player = load("PlayerTestTouch");
  EXPECT_TRUE(player.Inputs.usingMobileInputs);
  ASSERT_NE(world.scene().find("Knob"), nullptr);

  // The stick sits at the lower left; push it straight up from its middle.
  const float start = forwardOf(player);
  // Pixels on the 1280x720 screen set by the fixture, with y growing upwards: adding 200 to y
  // pushes the stick forward.
  const eng::Vec2 centre{190, 180};
  eng::input().touchDown(0, centre);
  world.step(1);
  eng::input().touchMove(0, centre + eng::Vec2{0, 200});
  world.step(50);
  EXPECT_GT(player.Inputs.inputVector.y, 0.9f);
  EXPECT_NEAR(forwardOf(player) - start, player.Locomotion.walkSpeed, 0.15f);
  eng::input().touchUp(0);
  world.step(1);
  EXPECT_EQ(player.Inputs.inputVector, eng::Vec2(0));
}

}  // namespace
