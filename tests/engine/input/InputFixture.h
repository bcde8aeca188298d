#pragma once
// A headless world with the input system, starting from untouched input and default bindings.
#include <gtest/gtest.h>

#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testkit/TestWorld.h"

class InputTest : public ::testing::Test {
 protected:
  InputTest() : saved_(eng::project()) {
    eng::input().reset();
    eng::project().inputs.clear();
    world.engine().addSystem<eng::InputSystem>();
  }
  ~InputTest() override {
    eng::project() = saved_;
    eng::input().reset();
  }
  /// Runs one frame (the input system commits what was injected).
  void frame() { world.step(1, 0.02); }

  eng::Input& in = eng::input();
  eng::TestWorld world;

 private:
  eng::ProjectSettings saved_;
};
