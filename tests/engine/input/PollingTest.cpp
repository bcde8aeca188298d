// Headless the input system polls nothing and keeps what was injected.
#include "InputFixture.h"

namespace {

TEST_F(InputTest, HeadlessPollsNothingAndKeepsInjectedState) {
  in.setScreenSize({800, 600});
  in.setKey(eng::Key::Q, true);
  frame();
  EXPECT_FALSE(world.engine().system<eng::InputSystem>()->polling());
  EXPECT_EQ(in.screenSize(), eng::Vec2(800, 600));
  EXPECT_TRUE(in.button("PreviousWeapon"));
}

}  // namespace
