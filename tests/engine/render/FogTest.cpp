// Distance fog and the time of day a level's layout brings: the settings and sun enabled last
// are the ones drawn, and switching them off returns to the scene's own.
#include "RenderWorld.h"

#include "engine/render/RenderSettings.h"

namespace {

using eng::Color;
using eng::Vec3;
using rendertest::near;

// Draws a box in front of a camera, steps the world and reads the colour at the centre of the
// picture to see how much fog was mixed in. The fixture's helper adds fog settings to a new object
// or to a given one. Unlit white or black boxes against red fog make the share of fog readable
// from the colour channels.
const Color kWhite = Color::white();
const Color kFogRed = Color::red();

class Fog : public rendertest::RenderWorld {
 protected:
  eng::RenderSettings& fog(float start, float end, float most = 1, eng::SceneObject* on = nullptr) {
    auto& s = (on ? *on : scene().create("Atmosphere")).addComponent<eng::RenderSettings>();
    s.fog = true;
    s.fogColor = kFogRed;
    s.fogStart = start;
    s.fogEnd = end;
    s.fogMaxOpacity = most;
    return s;
  }
};

TEST_F(Fog, SurfacesTakeTheFogColourWithDistance) {
  fog(10, 50);
  camera({0, 0, 0}, {0, 0, 1});
  struct Case {
    float distance;
    Color seen;
  };
  // An unlit white box's near face at each distance: clear before the start, half way, all fog.
  const Case cases[] = {{5, kWhite}, {30, Color(1, 0.5f, 0.5f)}, {80, kFogRed}};
  // The box grows with distance so that it fills the same part of the view, and its centre is
  // pushed back by half its size to put the near face at the distance. At 30 m the size is 6 and
  // the centre 33; the fog share is (30 - 10) / (50 - 10) = 0.5.
  for (const Case& c : cases) {
    const float size = c.distance * 0.2f;
    auto& b = box({0, 0, c.distance + size / 2}, Vec3(size), kWhite);
    world.step();
    EXPECT_TRUE(near(centre(), c.seen, 10)) << "at " << c.distance << " m";
    // The nearer box has to be gone before the next one is drawn, or it would hide it.
    scene().destroy(b.object());
    world.step();
  }
}

TEST_F(Fog, MostOpacityCapsTheFarFogAndLitSurfacesFogToo) {
  fog(0, 10, 0.5f);
  camera({0, 0, 0}, {0, 0, 1});
  // The near face is at 55 m, far past the fog's end at 10, so only the cap of 0.5 keeps it from
  // full red.
  box({0, 0, 60}, Vec3(10), Color::black(), "lit");
  world.step();
  EXPECT_TRUE(near(centre(), Color(0.5f, 0, 0), 10)) << "a black lit box far off is half fog";
}

TEST_F(Fog, OrthographicCamerasDrawWithoutFog) {
  fog(0, 1);
  auto& map = camera({0, 30, 0}, {0, 0, 0});
  map.orthographic = true;
  map.orthographicSize = 4;
  box({0, 0, 0}, Vec3(2), kWhite);
  world.step();
  EXPECT_TRUE(near(centre(), kWhite)) << "a map seen from 30 m above keeps its colours";
}

TEST_F(Fog, TheLayoutEnabledLastSetsTheSkyFogAndSunUntilItIsSwitchedOff) {
  auto& sceneSky = scene().create("Sky").addComponent<eng::RenderSettings>();
  auto& sceneSun = sun({0, -1, 0});
  camera({0, 0, 0}, {0, 0, 1});
  box({0, 0, 40}, Vec3(8), kWhite);
  world.step();
  EXPECT_TRUE(near(centre(), kWhite)) << "the scene's own settings have no fog";

  // Settings and sun hang on one object, the sun as its child, so a single setActive switches
  // both.
  auto& layout = scene().create("Layout");
  auto& layoutSky = fog(0, 1, 1, &layout);
  auto& dusk = scene().create("Dusk Sun", &layout.transform()).addComponent<eng::Light>();
  world.step();
  EXPECT_EQ(&eng::RenderSettings::current(), &layoutSky);
  EXPECT_EQ(eng::Light::main(), &dusk);
  EXPECT_TRUE(near(centre(), kFogRed)) << "the layout's fog";

  layout.setActive(false);
  world.step();
  EXPECT_EQ(&eng::RenderSettings::current(), &sceneSky);
  EXPECT_EQ(eng::Light::main(), &sceneSun);
  EXPECT_TRUE(near(centre(), kWhite)) << "back to the scene's settings";
}

}  // namespace
