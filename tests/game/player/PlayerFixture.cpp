/*
 * Builds a small world in code for player tests, with input, UI and physics systems, a floor, a
 * HUD, a player and his managers. The constructor only adds the systems; build() creates the
 * objects and fills the pointers that tests and settle() use, so it must run before either. The
 * HUD comes first, and the player and managers are put together inactive, so that nothing wakes
 * before what it looks up exists. settle() then runs frames until the player stands on the ground.
 */
#include "PlayerFixture.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "level/GameOver.h"

namespace playertest {

PlayerFixture::PlayerFixture() {
  eng::input().reset();
  world.engine().addSystem<eng::InputSystem>();
  ui = &world.engine().addSystem<eng::UiSystem>();
  world.engine().addSystem<eng::PhysicsWorld>();
}

// The input object is shared by the whole process, so a finger that a test never lifted must not
// reach the next one.
PlayerFixture::~PlayerFixture() { eng::input().reset(); }

eng::SceneObject& PlayerFixture::box(const std::string& name, eng::Vec3 center, eng::Vec3 size) {
  auto& o = world.scene().create(name);
  o.transform().setPosition(center);
  o.addComponent<eng::BoxCollider>().setSize(size);
  return o;
}

// 800 samples at 8000 per second make a clip of 0.1 s. The returned reference finds the clip by
// name, so the clip is registered first.
eng::AssetRef<eng::AudioClip> PlayerFixture::clip(const std::string& name) {
  eng::AudioClip::addAsset(eng::AudioClip::fromFloats(name, 1, 8000, std::vector<float>(800, 0.5f)));
  return eng::AssetRef<eng::AudioClip>(name);
}

void PlayerFixture::build(eng::Vec3 feet, bool withMobileRig) {
  eng::Scene& s = world.scene();
  // A height of 1 centred at -0.5 puts the floor's top at y = 0, the default height of the feet.
  box("Floor", {0, -0.5f, 0}, {40, 1, 40});

  // The HUD objects the player's systems find by name when they wake.
  auto& canvas = s.create("Vantor FPS UI");
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::RectTransform>();
  auto group = [&](const std::string& name) -> eng::SceneObject& {
    auto& o = s.create(name, &canvas.transform());
    o.addComponent<eng::RectTransform>();
    o.addComponent<eng::CanvasGroup>();
    return o;
  };
  hud = &group("HUD");
  group("Crosshair");
  group("ScreenVignett");
  vignette = group("DamageVignett").getComponent<eng::CanvasGroup>();
  vignette->alpha = 0;
  if (withMobileRig) group("Mobile Controls Rig");
  auto bar = [&](const std::string& name) {
    auto& o = s.create(name, &hud->transform());
    o.addComponent<eng::RectTransform>();
    auto& img = o.addComponent<eng::Image>();
    img.type = eng::Image::Type::Filled;
    return &img;
  };
  healthBar = bar("HealthSlider");
  damageBar = bar("DamageSlider");
  auto& over = s.create("GameOver", &canvas.transform());
  over.addComponent<eng::RectTransform>();
  over.addComponent<eng::CanvasGroup>();
  s.create("RestartText", &canvas.transform());

  // The player: the capsule's centre sits one half-height above the feet.
  player = &s.createInactive("Player");
  player->tag = "Player";
  player->transform().setPosition(feet + eng::Vec3{0, 1.01f, 0});
  capsule = &player->addComponent<eng::CharacterController>();
  controller = &player->addComponent<VantorFPSController>();
  controller->Inputs.jumpButton = "Jump";
  controller->Inputs.runButton = "Run";
  controller->Inputs.crouchButton = "Crouch";
  controller->Locomotion.walkSpeed = 2;
  auto& cam = s.create("Main Camera", &player->transform());
  cam.tag = "MainCamera";
  cam.transform().setLocalPosition({0, 0.8f, 0});
  cam.addComponent<eng::Camera>();
  camera = &cam.addComponent<CameraController>();
  camera->lookSmoth = 0;

  auto& managers = s.createInactive("Managers");
  states = &managers.addComponent<gc_StateManager>();
  display = &managers.addComponent<gc_PlayerHealthManager>();
  managers.addComponent<GameOver>();

  // The player wakes before the managers, so he is already active when they start.
  player->setActive(true);
  managers.setActive(true);
}

// Touching the floor is not enough: the controller must also have been grounded before and have
// left its Landing state. The loop gives up after 50 frames, which is 1 s. A failed assertion
// leaves only this function, not the test that called it.
void PlayerFixture::settle() {
  for (int i = 0; i < 50 && !(capsule->isGrounded() && controller->wasGrounded && state() != PlayerStates::Landing); ++i)
    frames(1);
  ASSERT_TRUE(capsule->isGrounded());
}

}  // namespace playertest
