// What the cameras put on screen, checked at known pixels (never whole images).
#include "RenderWorld.h"

#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace {

using eng::Color;
using eng::Vec3;
using rendertest::kHeight;
using rendertest::kWidth;
using rendertest::near;

// Each test places a few objects with the fixture's builders, steps the world so a frame is drawn,
// then reads single pixels back and compares them with near(), which allows 8 steps of 255 per
// channel unless told otherwise. Pixel rows count from the bottom, so y = 1 is the lowest part of
// the picture. A change to a camera, light or quality setting shows only after the next
// world.step(), so expectations on the new state must follow one. Quality settings are shared by
// the whole process, and SetUp resets them, so a test may change them without putting them back.
const Color kBlue{0, 0, 1};
const Color kWhite = Color::white();

class Pixels : public rendertest::RenderWorld {};

TEST_F(Pixels, RedBoxAtTheCentreOnTheClearColour) {
  camera({0, 0, -5}, {0, 0, 0}, kBlue);
  box({0, 0, 0}, Vec3(1), Color::red());
  world.step();
  EXPECT_TRUE(near(centre(), Color::red()));
  EXPECT_TRUE(near(at(2, 2), kBlue));
  EXPECT_TRUE(near(at(kWidth - 3, kHeight - 3), kBlue));
  EXPECT_EQ(render->stats().cameras, 1);
}

TEST_F(Pixels, LitBoxFacingTheSunIsBrighterThanItsShadedSide) {
  auto& cam = camera({0, 0, -5}, {0, 0, 0});
  // The box reaches 1 m from the origin, so its -x face lies at x = -1 and its -z face at z = -1.
  // The sun's direction is parallel to the -z face and adds nothing to it.
  box({0, 0, 0}, Vec3(2), Color::red(), "lit");
  auto& light = sun({1, 0, 0});  // shines along +x: lights the box's -x face
  // With shadows off, the difference between the two faces comes from their angle to the sun
  // alone.
  light.shadows = eng::LightShadows::None;
  // Look at the box's corner so both the lit (-x) and the shaded (-z) faces are in view.
  cam.transform().setPosition({-4, 0, -4});
  cam.transform().lookAt({0, 0, 0});
  world.step();
  // Both probes sit 1.5 m along their face from the edge the two faces share at (-1, 0, -1), well
  // clear of it. They are projected after the camera has moved; the view from (0, 0, -5) would
  // give other pixels.
  const eng::Vec3 litFace = cam.worldToScreenPoint({-1, 0, 0.5f});
  const eng::Vec3 darkFace = cam.worldToScreenPoint({0.5f, 0, -1});
  const eng::Pixel lit = at(static_cast<int>(litFace.x), static_cast<int>(litFace.y));
  const eng::Pixel dark = at(static_cast<int>(darkFace.x), static_cast<int>(darkFace.y));
  EXPECT_GT(lit.r, dark.r + 60) << "lit " << int(lit.r) << " dark " << int(dark.r);
  // Low green and blue show that the light scales the box's own red and does not wash it out
  // towards white.
  EXPECT_LT(lit.g, 60);
  EXPECT_LT(lit.b, 60);
}

TEST_F(Pixels, OneSidedPlaneShowsOnlyItsFront) {
  auto& cam = camera({0, 3, 0}, {0, 0, 0}, kBlue);
  auto& plane = box({0, 0, 0}, Vec3(4, 1, 4), Color::green());
  // box() has already applied the "box" mesh, so this swaps it for the plane.
  plane.setMesh(eng::Mesh::findAsset("plane"));
  world.step();
  EXPECT_TRUE(near(centre(), Color::green())) << "seen from above";
  // The same camera now looks up at the back of the plane. If back faces were drawn, the centre
  // would still be green.
  cam.transform().setPosition({0, -3, 0});
  cam.transform().lookAt({0, 0, 0});
  world.step();
  EXPECT_TRUE(near(centre(), kBlue)) << "seen from below";
}

TEST_F(Pixels, WeaponCameraDrawsTheWeaponLayerOverAWall) {
  constexpr int kWeaponLayer = 8;
  auto& main = camera({0, 0, -5}, {0, 0, 0}, kBlue, "Main Camera");
  main.object().tag = "MainCamera";
  // Every bit is set except bit 8, so this camera draws all layers but the weapon's.
  main.cullingMask = ~(eng::LayerMask(1) << kWeaponLayer);
  box({0, 0, 0}, {10, 10, 0.2f}, kWhite);                           // the wall
  // The wall ends at z = 0.1 and this box starts at z = 2.5. Tested against the wall's depth it
  // would be hidden, so it can show only if the weapon camera starts from a cleared depth buffer.
  box({0, 0, 3}, Vec3(1), Color::green(), "unlit", kWeaponLayer);  // the gun, behind the wall
  auto& weapon = camera({0, 0, -5}, {0, 0, 0}, kBlue, "Weapon Camera");
  // The weapon camera has to draw second: its depth clear only helps once the wall is already in
  // the picture.
  weapon.depth = 1;
  weapon.clearFlags = eng::CameraClear::DepthOnly;
  weapon.cullingMask = eng::LayerMask(1) << kWeaponLayer;
  main.object().transform().setParent(nullptr);
  world.step();
  EXPECT_TRUE(near(centre(), Color::green())) << "the weapon is drawn over the wall";
  // At 4.9 m the view is about 7.5 m wide and 5.7 m high, so the 10 m wall fills the screen to its
  // corners. Blue here would mean that the weapon camera had cleared the colour too.
  EXPECT_TRUE(near(at(5, 5), kWhite)) << "the weapon camera keeps the world's colour";

  weapon.setEnabled(false);
  world.step();
  EXPECT_TRUE(near(centre(), kWhite)) << "the main camera does not draw the weapon layer";
}

TEST_F(Pixels, CamerasDrawInDepthOrderWhateverTheOrderTheyWereMade) {
  // Both cameras cover the full screen and clear it, so the one that draws last decides every
  // pixel. The red one is made first, so drawing in creation order would leave green.
  auto& late = camera({0, 0, -5}, {0, 0, 0}, Color::red());
  auto& early = camera({0, 0, -5}, {0, 0, 0}, Color::green());
  late.depth = 2;
  early.depth = -1;
  world.step();
  EXPECT_TRUE(near(centre(), Color::red()));
  // Now -3 comes before -1, so green draws last. The order has to follow the current depth values,
  // not those of the first frame.
  late.depth = -3;
  world.step();
  EXPECT_TRUE(near(centre(), Color::green()));
}

TEST_F(Pixels, ViewportRectanglesSplitTheScreen) {
  auto& left = camera({0, 0, -5}, {0, 0, 0}, Color::red());
  auto& right = camera({0, 0, -5}, {0, 0, 0}, Color::green());
  // A rect holds x, y, width and height as fractions of the screen: this one covers columns 0 to
  // 79 and the other 80 to 159. The left probe also shows that the second camera's clear stays
  // inside its own half.
  left.rect = {0, 0, 0.5f, 1};
  right.rect = {0.5f, 0, 0.5f, 1};
  world.step();
  EXPECT_TRUE(near(at(5, kHeight / 2), Color::red()));
  EXPECT_TRUE(near(at(kWidth - 5, kHeight / 2), Color::green()));
}

TEST_F(Pixels, OrthographicCameraRendersIntoATextureForTheMinimap) {
  auto& main = camera({0, 0, -5}, {0, 0, 0}, kBlue);
  main.object().tag = "MainCamera";
  box({0, 0, 0}, Vec3(1), Color(1, 1, 0));
  auto target = eng::RenderTexture::named("PixelTestMap", 64, 64);
  auto& map = camera({0, 10, 0}, {0, 0, 0}, Color::black(), "MinimapCamera");
  map.orthographic = true;
  // This is half the visible height, so 4 gives the 8 m that the texel sums below rely on.
  map.orthographicSize = 4;
  map.targetTexture = eng::AssetRef<eng::RenderTexture>(target, "PixelTestMap");
  world.step();

  std::vector<std::uint8_t> px;
  ASSERT_TRUE(target->readPixels(px));
  auto texel = [&](int x, int y) {
    // Rows are packed without padding at four bytes a texel: (32, 32) starts at byte (32 * 64 +
    // 32) * 4 = 8320.
    const std::uint8_t* p = &px[static_cast<std::size_t>((y * 64 + x) * 4)];
    return eng::Pixel{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(near(texel(32, 32), Color(1, 1, 0))) << "the box seen from above";
  EXPECT_TRUE(near(texel(2, 2), Color::black())) << "the map's own clear colour";
  // 8 m across 64 texels: the 1 m box covers 8 texels, so 6 texels off centre is already ground.
  EXPECT_TRUE(near(texel(32 + 6, 32), Color::black()));
  EXPECT_NE(target->textureId(), 0u);
  // The map camera clears to black, so a black pixel here would mean that it had drawn to the
  // screen.
  EXPECT_TRUE(near(at(2, 2), kBlue)) << "the screen keeps the main camera's image";
}

TEST_F(Pixels, FadeMaterialBlendsByAlphaAndOpaqueShadersIgnoreIt) {
  camera({0, 0, -5}, {0, 0, 0}, kWhite);
  // Both boxes carry the same half-clear red and differ only in shader. They span x from -1.5 to
  // -0.5 and from 0.5 to 1.5, so neither can affect the other's pixel.
  auto& fade = box({-1, 0, 0}, Vec3(1), Color(1, 0, 0, 0.5f), "unlitFade");
  auto& opaque = box({1, 0, 0}, Vec3(1), Color(1, 0, 0, 0.5f), "unlit");
  world.step();
  const auto& cam = *eng::Camera::allCameras().front();
  const Vec3 f = cam.worldToScreenPoint(fade.transform().position());
  const Vec3 o = cam.worldToScreenPoint(opaque.transform().position());
  // Half red over white: red stays 1, while green and blue become 0.5 * 0 + 0.5 * 1 = 0.5.
  EXPECT_TRUE(near(at(int(f.x), int(f.y)), Color(1, 0.5f, 0.5f), 6));
  EXPECT_TRUE(near(at(int(o.x), int(o.y)), Color::red()));
}

TEST_F(Pixels, TransparentSurfacesDrawBackToFront) {
  camera({0, 0, -5}, {0, 0, 0}, kWhite);
  // The near box is made first, so drawing in creation order would put red on top and give (0.75,
  // 0.25, 0.5). Red and blue would each be off by about 64 steps, far outside the tolerance of 6.
  box({0, 0, 0}, Vec3(1), Color(0, 0, 1, 0.5f), "unlitFade");    // near
  box({0, 0, 2}, Vec3(1), Color(1, 0, 0, 0.5f), "unlitFade");    // far, made second
  world.step();
  // Far red over white, then near blue over that: (0.5, 0.25, 0.75) only in that order.
  EXPECT_TRUE(near(centre(), Color(0.5f, 0.25f, 0.75f), 6));
}

TEST_F(Pixels, SkyGradientRunsFromGroundToTop) {
  auto& sky = scene().create("Environment").addComponent<eng::RenderSettings>();
  sky.skyTopColor = kBlue;
  sky.skyHorizonColor = kWhite;
  sky.skyGroundColor = Color::green();
  auto& cam = camera({0, 0, 0}, {0, 0, 1});
  cam.clearFlags = eng::CameraClear::Skybox;
  // A 120 degree view reaches 60 degrees above and below the horizon, so one frame holds all three
  // sky colours.
  cam.fieldOfView = 120;
  world.step();
  const eng::Pixel top = at(kWidth / 2, kHeight - 2), bottom = at(kWidth / 2, 1), middle = centre();
  // The gradient is still mixing at this height, so the test compares channels instead of naming a
  // colour. Going from white to blue lowers red and keeps blue full; from white to green below the
  // horizon, red falls in the same way.
  EXPECT_GT(top.b, top.r + 40);
  EXPECT_GT(bottom.g, bottom.r + 40);
  EXPECT_TRUE(near(middle, kWhite, 40)) << "the horizon";
}

// The sky is drawn after the opaque surfaces, only where they left the depth clear, and before the
// blended ones: a box hides it, a half-clear box shows it through. The stage clock times the frame.
TEST_F(Pixels, TheSkyFillsWhatSurfacesLeaveAndShowsThroughBlendedOnes) {
  auto& sky = scene().create("Environment").addComponent<eng::RenderSettings>();
  // One colour for all three parts makes the sky flat, so the expected values do not depend on
  // where a pixel looks.
  sky.skyTopColor = sky.skyHorizonColor = sky.skyGroundColor = kBlue;
  auto& cam = camera({0, 0, -5}, {0, 0, 0});
  cam.clearFlags = eng::CameraClear::Skybox;
  auto& solid = box({-1, 0, 0}, Vec3(1), Color::red());
  auto& fade = box({1, 0, 0}, Vec3(1), Color(1, 0, 0, 0.5f), "unlitFade");
  render->timeStages = true;
  world.step();
  const Vec3 s = cam.worldToScreenPoint(solid.transform().position());
  const Vec3 f = cam.worldToScreenPoint(fade.transform().position());
  EXPECT_TRUE(near(at(int(s.x), int(s.y)), Color::red()));
  EXPECT_TRUE(near(at(int(f.x), int(f.y)), Color(0.5f, 0, 0.5f), 6)) << "the sky under the blended box";
  EXPECT_TRUE(near(at(2, 2), kBlue));
  // The stats are read anew on each call, so the same lambda serves the untimed frame further
  // down.
  const auto stage = [&](eng::RenderStage st) { return render->stats().stages[static_cast<std::size_t>(st)]; };
  for (eng::RenderStage st : {eng::RenderStage::Surfaces, eng::RenderStage::Sky, eng::RenderStage::Blended})
    EXPECT_GT(stage(st).issueMs + stage(st).waitMs, 0.0) << eng::renderStageName(st);
  render->timeStages = false;
  world.step();
  EXPECT_EQ(stage(eng::RenderStage::Sky).issueMs + stage(eng::RenderStage::Sky).waitMs, 0.0) << "off: not timed";
}

TEST_F(Pixels, BoxCastsAShadowOnTheFloorOnlyWhenShadowsAreOn) {
  auto& cam = camera({0, 3, -6}, {0, 0, 0});
  cam.object().tag = "MainCamera";
  auto& floor = box({0, -0.05f, 0}, {20, 0.1f, 20}, kWhite, "lit");
  // The floor is kept out of the shadow pass, which leaves the box as the only caster.
  floor.castShadows = false;
  // The box hangs from y = 2 to y = 3 with the sun straight above, so its shadow covers 0.5 m
  // around the origin. The second probe, at x = 2.5, lies 2 m outside it.
  box({0, 2.5f, 0}, Vec3(1), kWhite, "lit");
  auto& light = sun({0, -1, 0});
  light.shadowStrength = 1;
  // The camera stays put through all the cases, so the two screen points are worked out once. The
  // line of sight to the origin passes below the hanging box and nothing blocks it.
  const Vec3 under = cam.worldToScreenPoint({0, 0, 0});
  const Vec3 aside = cam.worldToScreenPoint({2.5f, 0, 0});
  // The sum of three channels runs from 0 to 765. The limits below therefore mean a gap of more
  // than 50 steps per channel for a shadow, and about 4 steps per channel for none.
  auto brightness = [&](Vec3 s) {
    const eng::Pixel p = at(int(s.x), int(s.y));
    return p.r + p.g + p.b;
  };
  struct Case {
    eng::ShadowQuality quality;
    eng::LightShadows light;
    bool shadowed;
  };
  // A shadow needs both the quality setting and the light to allow it. HardOnly still gives a soft
  // light a shadow.
  const Case cases[] = {{eng::ShadowQuality::All, eng::LightShadows::Soft, true},
                        {eng::ShadowQuality::All, eng::LightShadows::Hard, true},
                        {eng::ShadowQuality::HardOnly, eng::LightShadows::Soft, true},
                        {eng::ShadowQuality::Disable, eng::LightShadows::Soft, false},
                        {eng::ShadowQuality::All, eng::LightShadows::None, false}};
  for (const Case& c : cases) {
    eng::quality().shadows = c.quality;
    light.shadows = c.light;
    world.step();
    const int shade = brightness(under), open = brightness(aside);
    if (c.shadowed)
      EXPECT_LT(shade + 150, open) << "quality " << int(c.quality) << " light " << int(c.light);
    else
      EXPECT_NEAR(shade, open, 12) << "quality " << int(c.quality) << " light " << int(c.light);
  }
}

TEST_F(Pixels, AntiAliasingKeepsThePictureAndSmoothsEdges) {
  camera({0, 0, -5}, {0, 0, 0}, Color::black());
  auto& b = box({0, 0, 0}, Vec3(1), kWhite);
  // The camera looks along z, so this turns the square on the screen. Its slanted edges cut
  // through pixels, which upright edges might not do.
  b.transform().setRotation(eng::mathx::euler(0, 0, 30));
  auto countGreys = [&] {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(render->readPixels(px, w, h));
    int greys = 0;
    // The picture holds only black and white, so the red byte of each four-byte pixel is enough.
    // Values from 21 to 234 count as a mix of the two.
    for (std::size_t i = 0; i < px.size(); i += 4)
      if (px[i] > 20 && px[i] < 235) ++greys;
    return greys;
  };
  world.step();
  // Counted before the setting changes, because countGreys() reads whichever frame was drawn last.
  const int hard = countGreys();
  eng::quality().antiAliasing = 4;
  world.step();
  EXPECT_TRUE(near(centre(), kWhite));
  EXPECT_TRUE(near(at(2, 2), Color::black()));
  EXPECT_EQ(hard, 0) << "without samples every pixel is in or out";
  EXPECT_GT(countGreys(), 10) << "edge pixels mix both colours";
}

TEST_F(Pixels, TextureLimitDropsFineDetail) {
  camera({0, 0, -1}, {0, 0, 0});
  auto& wall = box({0, 0, 0}, {4, 4, 0.01f}, kWhite);
  eng::Material m("unlit");
  m.texture = eng::Texture::checker(64, kWhite, Color::black(), 64);  // one-texel cells
  m.texture->smooth = false;  // pure cells at full resolution, whatever the sampling row
  wall.setMaterial(m);
  auto spread = [&] {
    int lo = 255, hi = 0;
    // Steps of 3 pixels give 27 samples across the middle of the row, enough to land on both
    // colours of the pattern.
    for (int x = 40; x < 120; x += 3) {
      const int v = at(x, kHeight / 2).r;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return hi - lo;
  };
  world.step();
  EXPECT_GT(spread(), 120) << "full resolution shows the cells";
  // Each level halves the texture: 64 texels become 32, 16, then 8. Every remaining texel averages
  // an 8 x 8 block with 32 white and 32 black cells, which gives about 128.
  eng::quality().masterTextureLimit = 3;
  world.step();
  EXPECT_LT(spread(), 30) << "an eighth of the resolution averages them to grey";
  // A small spread alone would also fit an all-black or all-white wall; this rules both out.
  EXPECT_NEAR(centre().r, 128, 25);
}

TEST_F(Pixels, AMissingTextureIsReportedOnceAndDrawnAsMagentaChecks) {
  camera({0, 0, -1}, {0, 0, 0}, kBlue);
  auto& wall = box({0, 0, 0}, {4, 4, 0.01f}, kWhite);
  wall.texture = eng::AssetRef<eng::Texture>("NoSuchTexture");
  // box() has already applied the fields once, so the new texture name needs a second call to take
  // effect.
  wall.applyFields();
  // Two frames are drawn so that a message repeated per frame would be counted twice below.
  world.step(2);
  // Magenta and black checks: red and blue together, no green (a plain white wall would pass
  // for a texture that loaded).
  for (int x = 10; x < kWidth - 10; x += 10) {
    const eng::Pixel p = at(x, kHeight / 2);
    EXPECT_LT(p.g, 20) << "x " << x;
    EXPECT_NEAR(p.r, p.b, 8) << "x " << x;
    EXPECT_GT(p.r, 60) << "x " << x;
  }
  EXPECT_EQ(world.log().count("Unknown texture \"NoSuchTexture\"; drawing a placeholder"), 1);
}

TEST_F(Pixels, DebugLinesShowOnlyWhileTheFlagIsOn) {
  camera({0, 0, -5}, {0, 0, 0});
  const Color magenta{1, 0, 1};
  auto drawLine = [&] { eng::debugdraw::line({-3, 0, 0}, {3, 0, 0}, magenta); };
  eng::debugdraw::setEnabled(false);
  // This line is submitted while the flag is off and must leave no trace. A fresh one is submitted
  // after the flag goes on.
  drawLine();
  world.step();
  EXPECT_TRUE(near(centre(), Color::black()));
  eng::debugdraw::setEnabled(true);
  drawLine();
  world.step();
  // The line projects exactly onto the border between rows 59 and 60, so the rasteriser may fill
  // either one. Both are accepted.
  const bool onLine = near(centre(), magenta) || near(at(kWidth / 2, kHeight / 2 - 1), magenta);
  EXPECT_TRUE(onLine);
  world.step();  // a line without duration lasts one frame
  EXPECT_TRUE(near(centre(), Color::black()));
  // The flag is global and SetUp does not reset it, so it is switched off here for the tests that
  // follow.
  eng::debugdraw::setEnabled(false);
}

TEST_F(Pixels, ParticlesAreRoundSpritesInTheirColourBlendedByTheirMode) {
  struct Case {
    const char* what;
    eng::ParticleBlend blend;
    Color centre;
  };
  // Green particles over blue: alpha blending replaces the blue and leaves green, while additive
  // blending keeps it and gives (0, 1, 1).
  const Case cases[] = {
      {"alpha blending covers the background", eng::ParticleBlend::Alpha, Color::green()},
      {"additive blending adds to it", eng::ParticleBlend::Additive, Color(0, 1, 1)},
  };
  camera({0, 0, -5}, {0, 0, 0}, kBlue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created inactive so that playOnAwake and the settings are in place before the effect wakes.
    auto& o = scene().createInactive("Sprite");
    auto& e = o.addComponent<eng::ParticleEffect>();
    e.playOnAwake = false;
    // One motionless particle with a long life and the same size and colour from start to end, so
    // its age at the checked frame does not matter.
    e.settings = {.burst = 1, .lifetimeMin = 10, .lifetimeMax = 10, .speedMin = 0, .speedMax = 0, .startSize = 2,
                  .endSize = 2, .startColor = Color::green(), .endColor = Color::green(), .blend = c.blend};
    o.setActive(true);
    e.play();
    world.step();
    EXPECT_TRUE(near(centre(), c.centre));
    // 2 m across at 5 m fills about 42 pixels; its corners are outside the round sprite.
    EXPECT_TRUE(near(at(kWidth / 2 + 18, kHeight / 2 + 18), kBlue)) << "the quad's corner is clear";
    // Removed at once, so that the next case does not blend over this sprite.
    scene().destroyImmediate(o);
  }
}

TEST_F(Pixels, OverlayDrawsAfterTheCamerasWithTheFrameSize) {
  camera({0, 0, -5}, {0, 0, 0}, kBlue);
  int calls = 0, w = 0, h = 0, camerasBefore = -1;
  // The callback holds references to the locals above, so no frame may be drawn after this test
  // body ends. The camera count it reads is already 1, which shows that the cameras have finished
  // by then.
  render->setOverlay([&](int width, int height) {
    ++calls;
    w = width;
    h = height;
    camerasBefore = render->stats().cameras;
  });
  world.step(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(camerasBefore, 1);
  EXPECT_TRUE(near(centre(), kBlue)) << "drawing goes on normally after the overlay";
}

}  // namespace

namespace rendertest {
namespace {

// A dark floor at night: each lamp lights the ground within its range and nothing beyond; a spot
// light only inside its cone; many lamps at once each still light their own patch.
TEST_F(Pixels, PointAndSpotLightsLightOnlyWhatTheyReach) {
  // The tiny offset keeps the view from being exactly parallel to the world's up axis, so the
  // picture has a definite heading with +z at the top.
  auto& cam = camera({0, 12, -0.01f}, {0, 0, 0});
  cam.object().tag = "MainCamera";
  box({0, -0.05f, 0}, {40, 0.1f, 40}, kWhite, "lit");
  auto& settings = scene().create("Night").addComponent<eng::RenderSettings>();
  // Without ambient light, ground that no lamp reaches is black, which is what the limits of 10
  // rely on.
  settings.ambientIntensity = 0;
  auto lamp = [&](Vec3 at, eng::LightType type, float range) -> eng::Light& {
    auto& o = scene().create("Lamp");
    o.transform().setPosition(at);
    o.transform().setForward({0, -1, 0});
    auto& l = o.addComponent<eng::Light>();
    l.type = type;
    l.range = range;
    l.intensity = 2;
    l.spotAngle = 30;
    return l;
  };
  auto brightness = [&](Vec3 world) {
    const Vec3 s = cam.worldToScreenPoint(world);
    const eng::Pixel p = at(int(s.x), int(s.y));
    return p.r + p.g + p.b;
  };
  lamp({-3, 1.5f, 0}, eng::LightType::Point, 3);
  auto& spot = lamp({3, 3, 0}, eng::LightType::Spot, 8);
  world.step();
  EXPECT_GT(brightness({-3, 0, 0}), 200) << "under the lamp";
  // From the lamp, 1.5 m up, this point is sqrt(1.5² + 3.5²) = 3.8 m away, past the range of 3.
  EXPECT_LT(brightness({-3, 0, 3.5f}), 10) << "beyond the lamp's range";
  EXPECT_GT(brightness({3, 0, 0}), 200) << "inside the spot's cone";
  // The point is 3.9 m from the spot, within its range of 8, but about 40 degrees off its axis.
  // Only the cone can keep it dark.
  EXPECT_LT(brightness({3, 0, 2.5f}), 10) << "outside the spot's cone, within its range";
  EXPECT_LT(brightness({0, 0, -3}), 10) << "between them, in the dark";

  spot.setEnabled(false);
  world.step();
  // The other lamp is more than 6 m away with a range of 3, so it cannot light this point in the
  // spot's place.
  EXPECT_LT(brightness({3, 0, 0}), 10) << "a switched-off light lights nothing";

  // Fifteen more lamps in a ring, sixteen on the one floor: every one lights its own patch.
  constexpr int kRing = 15;
  // A full turn divided by 15 is about 0.42 radians, or 24 degrees between lamps.
  constexpr float kStep = 6.2832f / kRing;
  for (int i = 0; i < kRing; ++i) {
    const float a = static_cast<float>(i) * kStep;
    // At 1 m up with a range of 1.5, a lamp reaches about 1.1 m along the floor, while its
    // neighbours stand at least 1.8 m away. Each patch is therefore lit by its own lamp alone, and
    // one dropped lamp shows as a dark patch.
    lamp({std::cos(a) * 6, 1, std::sin(a) * 4.5f}, eng::LightType::Point, 1.5f);
  }
  world.step();
  for (int i = 0; i < kRing; ++i) {
    const float a = static_cast<float>(i) * kStep;
    EXPECT_GT(brightness({std::cos(a) * 6, 0, std::sin(a) * 4.5f}), 150) << "lamp " << i;
  }
}

TEST_F(Pixels, ALightThatCannotBeDrawnIsReportedAndStaysDark) {
  auto& o = scene().createInactive("Broken Lamp");
  auto& l = o.addComponent<eng::Light>();
  l.type = eng::LightType::Point;
  // NaN makes every ordered comparison false, so a check written as "range <= 0" would let it
  // through.
  l.range = std::numeric_limits<float>::quiet_NaN();
  // The object is inactive and no frame is stepped, so the check is run by hand here.
  l.onLoaded();
  EXPECT_FALSE(l.usable());
  EXPECT_EQ(world.log().count("Broken Lamp"), 1);
}

}  // namespace
}  // namespace rendertest
