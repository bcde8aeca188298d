// Camera projections and rays on the virtual screen: no GL needed.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/testkit/TestWorld.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Places a camera in a fresh world for each test and checks the numbers its conversions give on a
// 200 x 100 screen. World points go to pixels with the depth in z, viewport and screen points go
// to rays and back, and the results are compared within a small tolerance. Later tests point the
// camera at a render texture, then follow which camera counts as the main one as components and
// objects are switched off. The helper cameras live in the fixture's world, so they go when the
// test ends.
constexpr float kTol = 1e-3f;

class CameraMath : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP leaves SetUp here and the test body does not run, so the resolution of an open
    // window is never changed.
    if (eng::Window::current()) GTEST_SKIP() << "a window is open; these tests use the virtual screen";
    eng::screen::setResolution(200, 100, false);
  }
  // The scene owns the object and the component; the returned reference holds only until that
  // object is destroyed or the world ends.
  eng::Camera& camera(Vec3 position, Vec3 eulerDeg) {
    auto& o = w.scene().create("Camera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(eulerDeg);
    return o.addComponent<eng::Camera>();
  }
  eng::TestWorld w;
};

void expectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kTol) << what;
  EXPECT_NEAR(got.y, want.y, kTol) << what;
  EXPECT_NEAR(got.z, want.z, kTol) << what;
}

TEST_F(CameraMath, WorldToScreenPointTable) {
  struct Case {
    const char* what;
    Vec3 cameraPos, cameraEuler;
    bool ortho;
    eng::Vec4 rect;
    Vec3 world, screen;
  };
  // Field of view 90 on a 200 x 100 screen: 10 m ahead the half-height is 10 m and the half-width
  // 20 m. Orthographic size 5: half-height 5 m, half-width 10 m. The right-half viewport is square.
  const eng::Vec4 full{0, 0, 1, 1};
  // Pixels come from the share of the half-extent, measured from the viewport's middle. At {10, 0,
  // 10} the point is 10 of 20 m to the right, so x = 100 + 0.5 * 100 = 150. For the camera pitched
  // down from 10 m, z = 5 is half of the 10 m half-height, so y = 50 + 0.5 * 50 = 75. The
  // right-half viewport spans x from 100 to 200, which puts its centre at 150.
  const Case cases[] = {
      {"straight ahead", Vec3(0), Vec3(0), false, full, {0, 0, 10}, {100, 50, 10}},
      {"half way to the right edge", Vec3(0), Vec3(0), false, full, {10, 0, 10}, {150, 50, 10}},
      {"top edge", Vec3(0), Vec3(0), false, full, {0, 10, 10}, {100, 100, 10}},
      {"behind has negative depth", Vec3(0), Vec3(0), false, full, {0, 0, -4}, {100, 50, -4}},
      {"camera turned to +x: -z is on the right", Vec3(0), {0, 90, 0}, false, full, {10, 0, -10}, {150, 50, 10}},
      {"camera pitched down 90: +z is up", {0, 10, 0}, {90, 0, 0}, false, full, {0, 0, 5}, {100, 75, 10}},
      {"moved camera", {5, 0, 0}, Vec3(0), false, full, {5, 0, 3}, {100, 50, 3}},
      {"orthographic ignores depth", Vec3(0), Vec3(0), true, full, {5, -5, 30}, {150, 0, 30}},
      {"right half viewport", Vec3(0), Vec3(0), false, {0.5f, 0, 0.5f, 1}, {0, 0, 10}, {150, 50, 10}},
  };
  for (const Case& c : cases) {
    auto& cam = camera(c.cameraPos, c.cameraEuler);
    cam.fieldOfView = 90;
    cam.orthographic = c.ortho;
    cam.orthographicSize = 5;
    cam.rect = c.rect;
    expectNear(cam.worldToScreenPoint(c.world), c.screen, c.what);
    // Each row gets its own camera, removed before the next is made, so no setting carries over
    // between rows.
    w.scene().destroyImmediate(cam.object());
  }
}

TEST_F(CameraMath, ViewportRaysStartOnTheNearPlaneAndRunThroughThePoint) {
  auto& cam = camera({1, 2, 3}, {0, 30, 0});
  cam.fieldOfView = 60;
  const Vec2 points[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.25f, 0.8f}};
  for (Vec2 v : points) {
    const eng::Ray r = cam.viewportPointToRay(v);
    EXPECT_NEAR(glm::length(r.direction), 1, kTol);
    const Vec3 start = cam.worldToViewportPoint(r.origin);
    // Two points on one ray, the origin and one 25 m on, must project to the same viewport
    // position; a wrong direction would pass at the origin and fail here.
    const Vec3 farther = cam.worldToViewportPoint(r.point(25));
    EXPECT_NEAR(start.z, cam.nearClipPlane, kTol);
    for (const Vec3& p : {start, farther}) {
      EXPECT_NEAR(p.x, v.x, kTol);
      EXPECT_NEAR(p.y, v.y, kTol);
    }
  }
  const eng::Ray centre = cam.viewportPointToRay({0.5f, 0.5f});
  expectNear(centre.direction, cam.transform().forward(), "the centre ray looks forward");
  const eng::Ray top = cam.viewportPointToRay({0.5f, 1});
  // The field of view is vertical: from the centre to the top edge is half of 60 degrees.
  EXPECT_NEAR(eng::mathx::angle(top.direction, cam.transform().forward()), 30, 1e-2);
}

TEST_F(CameraMath, ScreenRaysAndPointsInvertEachOther) {
  auto& cam = camera({0, 4, -6}, {20, -15, 0});
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    for (Vec2 s : {Vec2(100, 50), Vec2(3, 97), Vec2(180, 12)}) {
      const eng::Ray r = cam.screenPointToRay(s);
      const Vec3 back = cam.worldToScreenPoint(r.point(7));
      EXPECT_NEAR(back.x, s.x, 1e-2) << (ortho ? "ortho" : "perspective");
      EXPECT_NEAR(back.y, s.y, 1e-2);
      // The 9 is depth along the camera's forward axis, not distance along the ray, so it must
      // come back unchanged in z.
      const Vec3 world = cam.screenToWorldPoint({s.x, s.y, 9});
      expectNear(cam.worldToScreenPoint(world), {s.x, s.y, 9}, "screenToWorldPoint");
    }
    // An off-centre pixel is used because the centre ray looks forward in perspective too.
    if (ortho) expectNear(cam.screenPointToRay({3, 97}).direction, cam.transform().forward(), "parallel rays");
  }
}

TEST_F(CameraMath, RenderTextureTargetsSetTheCameraSize) {
  auto& cam = camera(Vec3(0), Vec3(0));
  EXPECT_EQ(cam.targetSize(), Vec2(200, 100));
  cam.targetTexture = eng::AssetRef<eng::RenderTexture>(eng::RenderTexture::named("CameraMathMap", 64, 32), "CameraMathMap");
  EXPECT_EQ(cam.targetSize(), Vec2(64, 32));
  cam.rect = {0.5f, 0.5f, 1, 1};  // clipped to the target
  // The rect asks for a full width and height from the middle, but only 64 - 32 = 32 by 32 - 16 =
  // 16 pixels remain.
  EXPECT_EQ(cam.pixelRect(), eng::Vec4(32, 16, 32, 16));
  // A texture made with named() can be found again under that name, and it is the same object, not
  // a copy.
  EXPECT_EQ(eng::RenderTexture::findAsset("CameraMathMap").get(), cam.targetTexture.get().get());
}

TEST_F(CameraMath, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  auto& plain = camera(Vec3(0), Vec3(0));
  EXPECT_EQ(eng::Camera::main(), nullptr) << "an untagged camera is not the main one";
  auto& first = camera(Vec3(0), Vec3(0));
  first.object().tag = "MainCamera";
  auto& second = camera(Vec3(0), Vec3(0));
  second.object().tag = "MainCamera";
  EXPECT_EQ(eng::Camera::main(), &first);
  first.setEnabled(false);
  EXPECT_EQ(eng::Camera::main(), &second);
  // This switches off the whole object, where the step before disabled only the component; either
  // one takes a camera out of the choice.
  second.object().setActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  first.setEnabled(true);
  EXPECT_EQ(eng::Camera::main(), &first);
  // The count takes in the untagged camera and the re-enabled first one; the second is still
  // inactive.
  EXPECT_EQ(eng::Camera::allCameras().size(), 2u);
  (void)plain;
}

TEST_F(CameraMath, MainCameraGoesWithItsWorld) {
  {
    // The inner block ends this world before the last checks, while the fixture's own world, which
    // has no camera, lives on.
    eng::TestWorld other;
    auto& o = other.scene().create("Cam");
    o.tag = "MainCamera";
    o.addComponent<eng::Camera>();
    EXPECT_NE(eng::Camera::main(), nullptr);
  }
  EXPECT_EQ(eng::Camera::main(), nullptr);
  EXPECT_TRUE(eng::Camera::allCameras().empty());
}

}  // namespace
