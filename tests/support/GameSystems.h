#pragma once
// The systems a real level needs in a test world (input, widgets, physics, navigation,
// animation), with the input reset to a 1280 x 720 screen: what scenario tests that load a
// shipped scene in the test process start from.
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/UiSystem.h"

namespace testsupport {

inline void addGameSystems(eng::TestWorld& world) {
  eng::input().reset();
  eng::input().setScreenSize({1280, 720});
  world.engine().addSystem<eng::InputSystem>();
  world.engine().addSystem<eng::UiSystem>();
  world.engine().addSystem<eng::PhysicsWorld>();
  world.engine().addSystem<eng::NavSystem>();
  world.engine().addSystem<eng::AnimationSystem>();
}

}  // namespace testsupport
