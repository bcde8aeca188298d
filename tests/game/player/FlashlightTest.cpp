// The player's flashlight switches its spot light; one whose Beam names no light says so once and
// leaves the level running.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "player/Flashlight.h"

namespace {

TEST(Flashlight, SwitchesItsBeamAndWithoutOneSaysSoOnce) {
  eng::TestWorld world;
  auto& lamp = world.scene().create("Beam");
  auto& beam = lamp.addComponent<eng::Light>();
  beam.type = eng::LightType::Spot;
  auto& withBeam = world.scene().create("Player").addComponent<Flashlight>();
  withBeam.Beam.reset(&beam);
  auto& without = world.scene().create("Other Player").addComponent<Flashlight>();
  without.isOn = true;
  world.step(3);
  EXPECT_FALSE(beam.isActiveAndEnabled()) << "off by default";
  withBeam.Toggle();
  EXPECT_TRUE(beam.isActiveAndEnabled());
  withBeam.SetOn(false);
  EXPECT_FALSE(beam.isActiveAndEnabled());

  without.Toggle();
  without.Toggle();
  world.step(3);
  EXPECT_EQ(world.log().count("\"Other Player\": its Beam names no light"), 1);
  EXPECT_EQ(world.log().count("names no light"), 1) << "the one with a beam is not reported";
}

}  // namespace
