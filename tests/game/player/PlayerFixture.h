#pragma once
// A player built in code on a physics floor: capsule, controller, main camera with the camera
// controller, the state and health managers, and the HUD objects found by name. Input is injected
// through eng::input(); frames are 0.02 s unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"
#include "player/gc_PlayerHealthManager.h"
#include "player/gc_StateManager.h"

namespace eng {
class UiSystem;
}  // namespace eng

namespace playertest {

inline constexpr double kFrame = 0.02;

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture();
  ~PlayerFixture() override;

  /// A static box of full size `size` centred at `center`.
  eng::SceneObject& box(const std::string& name, eng::Vec3 center, eng::Vec3 size);
  /// Builds the player standing at `feet` (the capsule's bottom); `withMobileRig` adds the
  /// optional "Mobile Controls Rig" group to the HUD.
  void build(eng::Vec3 feet = {0, 0, 0}, bool withMobileRig = false);
  /// Runs frames until the capsule has touched down and the landing frame has passed.
  void settle();
  void frames(int n, double dt = kFrame) { world.step(n, dt); }
  /// A short clip registered under `name` (so that sounds can be seen playing).
  static eng::AssetRef<eng::AudioClip> clip(const std::string& name);

  eng::Vec3 position() const { return player->transform().position(); }
  PlayerStates state() const { return controller->Locomotion.CurrentPlayerState; }

  eng::TestWorld world;
  eng::UiSystem* ui = nullptr;
  eng::SceneObject* player = nullptr;
  eng::CharacterController* capsule = nullptr;
  VantorFPSController* controller = nullptr;
  CameraController* camera = nullptr;
  gc_StateManager* states = nullptr;
  gc_PlayerHealthManager* display = nullptr;
  eng::CanvasGroup* vignette = nullptr;
  eng::Image* healthBar = nullptr;
  eng::Image* damageBar = nullptr;
  eng::SceneObject* hud = nullptr;
};

}  // namespace playertest
