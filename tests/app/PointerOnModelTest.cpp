// The game's systems route a pointer that lands on no widget to the 3D object under it, through
// the main camera: a shop model with a collider turns while dragged and returns when let go.
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "menus/ObjectRotate.h"

namespace {

TEST(PointerOnModel, ADragOnTheModelTurnsItAndLettingGoPutsItBack) {
  eng::input().reset();
  eng::TestWorld world;
  zedline::addSystems(world.engine(), nullptr);
  auto& camera = world.scene().create("Camera");
  camera.tag = "MainCamera";
  camera.addComponent<eng::Camera>();
  auto& stage = world.scene().create("Stage");
  stage.transform().setLocalPosition({0, 0, 3});
  auto& model = world.scene().create("Model", &stage.transform());
  model.addComponent<eng::BoxCollider>();
  auto& rotate = model.addComponent<ObjectRotate>();
  auto& elsewhere = world.scene().create("Elsewhere");
  elsewhere.transform().setLocalPosition({40, 0, 3});
  auto& other = elsewhere.addComponent<ObjectRotate>();
  elsewhere.addComponent<eng::BoxCollider>();
  world.step(2);

  const eng::Vec2 centre{static_cast<float>(eng::screen::width()) / 2, static_cast<float>(eng::screen::height()) / 2};
  eng::input().setMousePosition(centre);
  eng::input().setKey(eng::Key::Mouse0, true);
  world.step();
  for (int i = 1; i <= 10; ++i) {
    eng::input().setMousePosition(centre + eng::Vec2(8.0f * static_cast<float>(i), 0));
    world.step();
  }
  EXPECT_TRUE(rotate.dragging);
  EXPECT_FALSE(other.dragging);
  // About 80 pixels of drag (the first few go to the drag threshold) and a few idle frames
  // before the drag began.
  const float dragged = 80 * ObjectRotate::kAxisUnitsPerPixel * ObjectRotate::kDragDegreesPerAxisUnit;
  EXPECT_NEAR(model.transform().localEulerAngles().y, 360 - dragged - 2, 2.5);
  eng::input().setKey(eng::Key::Mouse0, false);
  world.step();
  EXPECT_FALSE(rotate.dragging);
  // Back to its rest pose; the frame's idle turn has already begun again.
  EXPECT_NEAR(model.transform().localEulerAngles().y, 360 + ObjectRotate::kIdleDegreesPerFrame, 1e-3);
  eng::input().reset();
}

}  // namespace
