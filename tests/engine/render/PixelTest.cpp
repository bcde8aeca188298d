// What the cameras put on screen, checked at known pixels.
#include "RenderWorld.h"

#include "engine/data/ProjectSettings.h"
#include "engine/render/RenderSettings.h"

namespace {

using eng::Color;
using eng::Vec3;
using rendertest::kHeight;
using rendertest::kWidth;
using rendertest::near;

class Pixels : public rendertest::RenderWorld {};

TEST_F(Pixels, RedBoxAtTheCentreOnTheClearColour) {
  camera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1));
  box({0, 0, 0}, Vec3(1), Color::red());
  world.step();
  EXPECT_TRUE(near(centre(), Color::red()));
  EXPECT_TRUE(near(at(2, 2), Color(0, 0, 1)));
  EXPECT_TRUE(near(at(kWidth - 3, kHeight - 3), Color(0, 0, 1)));
  EXPECT_EQ(render->stats().cameras, 1);
}

}  // namespace
