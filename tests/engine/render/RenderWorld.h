#pragma once
// A test world with a small hidden window and the render system, plus builders for the objects
// the pixel tests place. Tests skip (with the reason) where no OpenGL context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/testkit/TestWorld.h"
#include "tests/support/HiddenWindow.h"

namespace rendertest {

inline constexpr int kWidth = 160;
inline constexpr int kHeight = 120;

class RenderWorld : public ::testing::Test {
 protected:
  // One window per test suite: contexts are slow to make on a software rasteriser, and closing it
  // afterwards gives other suites the virtual screen back.
  static void SetUpTestSuite() { suiteWindow() = testsupport::openHiddenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { suiteWindow().reset(); }
  static std::unique_ptr<eng::Window>& suiteWindow() {
    static std::unique_ptr<eng::Window> w;
    return w;
  }

  void SetUp() override {
    eng::quality() = {};
    window = suiteWindow().get();
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 / ES 3.0 context on this machine (SDL_VIDEODRIVER=offscreen needs Mesa)";
    window->setResolution(kWidth, kHeight, false);
    render = &world.engine().addSystem<eng::RenderSystem>(window);
  }

  eng::Scene& scene() { return world.scene(); }

  /// A camera at `position` looking at `target`, clearing to `background`.
  eng::Camera& camera(eng::Vec3 position, eng::Vec3 target, eng::Color background = eng::Color::black(),
                      std::string name = "Camera") {
    auto& o = scene().create(std::move(name));
    o.transform().setPosition(position);
    o.transform().lookAt(target);
    auto& c = o.addComponent<eng::Camera>();
    c.clearFlags = eng::CameraClear::SolidColor;
    c.backgroundColor = background;
    return c;
  }

  /// A box of `size` at `position` drawn with `shader` in `color` on `layer`.
  eng::MeshRenderer& box(eng::Vec3 position, eng::Vec3 size, eng::Color color, std::string shader = "unlit",
                         int layer = 0) {
    auto& o = scene().create("Box");
    o.setLayer(layer);
    o.transform().setPosition(position);
    auto& r = o.addComponent<eng::MeshRenderer>();
    r.mesh = eng::AssetRef<eng::Mesh>("box");
    r.size = size;
    r.color = color;
    r.shader = std::move(shader);
    r.applyFields();
    return r;
  }

  /// A sun shining along `direction`.
  eng::Light& sun(eng::Vec3 direction) {
    auto& o = scene().create("Sun");
    o.transform().setForward(direction);
    return o.addComponent<eng::Light>();
  }

  eng::Pixel at(int x, int y) const { return render->pixel(x, y); }
  eng::Pixel centre() const { return at(kWidth / 2, kHeight / 2); }

  eng::TestWorld world;
  eng::Window* window = nullptr;
  eng::RenderSystem* render = nullptr;
};

/// True when each channel is within `tolerance` of the colour (0..255 per channel).
inline ::testing::AssertionResult near(eng::Pixel p, eng::Color c, int tolerance = 8) {
  const int want[3] = {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                       static_cast<int>(c.b * 255 + 0.5f)};
  const int got[3] = {p.r, p.g, p.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(want[i] - got[i]) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << got[0] << ", " << got[1] << ", " << got[2]
                                           << ") is not near (" << want[0] << ", " << want[1] << ", " << want[2] << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace rendertest
