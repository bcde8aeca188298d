#pragma once
// The engine systems a real level needs to play headless in a test world (no rendering, no
// sound): input at a landscape phone's screen size, UI, physics, navigation and animation.
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/UiSystem.h"

namespace testsupport {

inline void addPlaySystems(eng::TestWorld& world) {
  eng::input().reset();
  eng::input().setScreenSize({1280, 720});
  world.engine().addSystem<eng::InputSystem>();
  world.engine().addSystem<eng::UiSystem>();
  world.engine().addSystem<eng::PhysicsWorld>();
  world.engine().addSystem<eng::NavSystem>();
  world.engine().addSystem<eng::AnimationSystem>();
}

}  // namespace testsupport
