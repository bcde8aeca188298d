// The window, the screen functions, screenshots and the headless fallbacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "RenderWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace {

using rendertest::kHeight;
using rendertest::kWidth;
using rendertest::near;

// The window, screen functions and file output are checked in three settings: with the suite's
// hidden window, with a render system given no window, and with windows that a test opens itself.
// The screen size, the quality settings and the SDL_VIDEODRIVER variable belong to the whole
// process, so tests outside the fixture put back what they change. Tests that need no window to be
// open skip themselves when one is.
class WindowAndScreen : public rendertest::RenderWorld {};

TEST_F(WindowAndScreen, ScreenFollowsTheWindowAndItsResolution) {
  EXPECT_EQ(eng::screen::width(), kWidth);
  EXPECT_EQ(eng::screen::height(), kHeight);
  EXPECT_FALSE(window->glVersion().empty());
  // The change goes in through the screen functions and is read back from the window as well, so
  // the two must agree. SetUp returns the shared window to 160 x 120 for the next test.
  eng::screen::setResolution(200, 100, false);
  EXPECT_EQ(window->width(), 200);
  EXPECT_EQ(eng::screen::height(), 100);
  camera({0, 0, -5}, {0, 0, 0}, eng::Color::green());
  world.step();
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(render->readPixels(px, w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  // Column 199 did not exist at the old width of 160, so this pixel can be green only if the frame
  // image was made anew at the larger size.
  EXPECT_TRUE(near(at(199, 99), eng::Color::green())) << "the frame image grows with the window";
}

TEST_F(WindowAndScreen, DeviceResolutionsAreListedAndCanBeReplaced) {
  // Kept so that the last check can tell that the device's own list has come back.
  const auto real = eng::screen::resolutions();
  ASSERT_FALSE(real.empty());
  for (const auto& r : real) EXPECT_GT(r.width * r.height, 0);
  const std::vector<eng::Resolution> fake{{1920, 1080, 60}, {1920, 1080, 144}, {1280, 720, 60}};
  eng::screen::overrideResolutions(fake);
  EXPECT_EQ(eng::screen::resolutions(), fake) << "both refresh rates of 1920 x 1080 stay listed";
  // An empty list ends the override; it does not mean "no resolutions".
  eng::screen::overrideResolutions({});
  EXPECT_EQ(eng::screen::resolutions(), real);
}

TEST_F(WindowAndScreen, ScreenshotWritesAPngOfTheLastFrame) {
  camera({0, 0, -5}, {0, 0, 0}, eng::Color(0, 0, 1));
  box({0, 0, 0}, eng::Vec3(1), eng::Color::red());
  world.step();
  const auto path = std::filesystem::temp_directory_path() / "zedline-render-shot.png";
  ASSERT_TRUE(render->screenshot(path.string()));
  const auto image = eng::Texture::loadFile(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), kWidth);
  EXPECT_EQ(image->height(), kHeight);
  // PNG is lossless, so the colours are compared exactly instead of through near().
  EXPECT_EQ(image->pixel(kWidth / 2, kHeight / 2), eng::Color::red());
  EXPECT_EQ(image->pixel(1, 1), eng::Color(0, 0, 1)) << "rows are the right way up";
  std::filesystem::remove(path);
}

TEST_F(WindowAndScreen, VSyncCountFromTheQualitySettingsReachesTheWindow) {
  eng::quality().vSyncCount = 1;
  // The setting is only a value until a frame is stepped, which hands it to the window.
  world.step();
  EXPECT_EQ(window->vSyncCount(), 1);
  eng::quality().vSyncCount = 0;
  world.step();
  EXPECT_EQ(window->vSyncCount(), 0);
}

TEST(Headless, NothingIsDrawnAndScreenshotsFailWithAReason) {
  eng::TestWorld w;
  auto& render = w.engine().addSystem<eng::RenderSystem>(nullptr);
  // A camera is present, so the count of 0 below comes from the missing window and not from an
  // empty scene.
  w.scene().create("Cam").addComponent<eng::Camera>();
  w.step();
  EXPECT_FALSE(render.drawing());
  EXPECT_EQ(render.stats().cameras, 0);
  EXPECT_FALSE(render.screenshot("/tmp/never.png"));
  EXPECT_TRUE(w.log().contains("headless"));
  std::vector<std::uint8_t> px;
  int width = 0, height = 0;
  EXPECT_FALSE(render.readPixels(px, width, height));
}

TEST(Headless, VirtualScreenTakesTheResolution) {
  // With a window open, setResolution would resize that window instead of the virtual screen.
  if (eng::Window::current()) GTEST_SKIP() << "a window is open";
  eng::screen::setResolution(1024, 600, true);
  EXPECT_EQ(eng::screen::width(), 1024);
  EXPECT_EQ(eng::screen::height(), 600);
  EXPECT_TRUE(eng::screen::fullScreen());
  eng::screen::setResolution(0, 600, false);
  EXPECT_EQ(eng::screen::width(), 1024) << "a zero size is ignored";
  const auto modes = eng::screen::resolutions();
  // With no device to ask, the list holds a single entry, the current size.
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].width, 1024);
  // The virtual screen outlives this test, so it is left windowed at an ordinary size.
  eng::screen::setResolution(1280, 720, false);
}

TEST(TextureFiles, MissingFileLogsAndGivesNothing) {
  eng::TestWorld w;
  EXPECT_EQ(eng::Texture::loadFile("/nonexistent/skin.png"), nullptr);
  EXPECT_TRUE(w.log().contains("Cannot read image /nonexistent/skin.png"));
}

}  // namespace

namespace {

// The phone path: the same shader sources under an OpenGL ES 3.0 context: the sun, fog and a
// lamp.
TEST(PhoneProfile, SameShadersDrawUnderOpenGlEs) {
  // Declared before the world so that it is destroyed after it: the render system inside the world
  // holds a pointer to this window.
  eng::Window es;
  eng::WindowSettings s;
  s.width = rendertest::kWidth;
  s.height = rendertest::kHeight;
  s.hidden = true;
  s.preferGles = true;
  if (!es.open(s)) GTEST_SKIP() << "no OpenGL context on this machine";
  // preferGles is only a wish, and the driver may still open a desktop context. The test would
  // then prove nothing about this path.
  if (!es.isGles()) GTEST_SKIP() << "this driver offers no OpenGL ES 3.0 context";
  eng::TestWorld w;
  auto& render = w.engine().addSystem<eng::RenderSystem>(&es);
  auto& cam = w.scene().create("Cam");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 1, -5});
  cam.transform().lookAt({0, 0, 0});
  cam.addComponent<eng::Camera>();
  auto& box = w.scene().create("Box").addComponent<eng::MeshRenderer>();
  box.mesh = eng::AssetRef<eng::Mesh>("box");
  box.color = eng::Color::red();
  box.shader = "lit";
  box.applyFields();
  auto& sun = w.scene().create("Sun").addComponent<eng::Light>();
  sun.transform().setEulerAngles({50, 30, 0});
  eng::quality().antiAliasing = 4;
  w.step(2);
  EXPECT_FALSE(w.log().contains("does not compile")) << "shader errors are logged by name";
  const eng::Pixel p = render.pixel(rendertest::kWidth / 2, rendertest::kHeight / 2);
  EXPECT_GT(p.r, 100);
  EXPECT_LT(p.g, 60);
  auto& fog = w.scene().create("Fog").addComponent<eng::RenderSettings>();
  fog.fog = true;
  fog.fogColor = eng::Color::green();
  fog.fogStart = 0;
  // The fog is complete from 1 m on, and the box is more than 4 m from the camera, so its red
  // should vanish under the green.
  fog.fogEnd = 1;
  w.step();
  const eng::Pixel fogged = render.pixel(rendertest::kWidth / 2, rendertest::kHeight / 2);
  EXPECT_GT(fogged.g, 200) << "the fog is drawn on this path too";
  EXPECT_LT(fogged.r, 40);
  // Left on, the fog would cover the box and hide the lamp's effect.
  fog.setEnabled(false);
  // A lamp before the box in place of the sun: the per-pixel light list is read on this path too.
  sun.setEnabled(false);
  auto& lamp = w.scene().create("Lamp");
  // The lamp is 1 m in front of the box's near face and about 1.1 m from its middle, well within
  // its range of 3.
  lamp.transform().setPosition({0, 0.5f, -1.5f});
  auto& light = lamp.addComponent<eng::Light>();
  light.type = eng::LightType::Point;
  light.range = 3;
  light.intensity = 2;
  // Each call sets the lamp and draws its own frame, so the result does not depend on which
  // argument of the comparison is evaluated first.
  auto red = [&](bool lampOn) {
    light.setEnabled(lampOn);
    w.step();
    return render.pixel(rendertest::kWidth / 2, rendertest::kHeight / 2).r;
  };
  EXPECT_GT(red(true), red(false) + 100) << "the lamp lights the box";
  // No fixture resets the settings for this test, so the antialiasing set above is cleared here.
  eng::quality() = {};
}

}  // namespace

namespace {

// A video driver without OpenGL stands for a machine without a display: no window, a reason.
TEST(NoDisplay, OpenFailsWithAReasonAndTheGameCanRunHeadless) {
  if (eng::Window::current()) GTEST_SKIP() << "a window is open";
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied because the pointer from getenv may no longer be valid once setenv changes the
  // variable. After that, the pointer is used only to tell whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The world comes before the window so that its log is there to catch the message from open().
  eng::TestWorld w;
  eng::Window window;
  EXPECT_FALSE(window.open());
  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(eng::Window::current(), nullptr);
  EXPECT_TRUE(w.log().contains("running headless"));
  // A variable that was unset is removed again rather than set to an empty string, which is a
  // different state.
  if (before)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
