#include "app/EngineSetup.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Prefs.h"
#include "engine/services/SqlitePrefs.h"
#include "engine/ui/UiSystem.h"
#include "menus/LevelButtonScript.h"
#include "menus/MainMenuControllerScript.h"
#include "menus/VolumeSettings.h"

namespace zedline {

namespace {
/// Metres a pointer reaches into the scene.
constexpr float kPointerRayLength = 100;
}  // namespace

std::filesystem::path defaultDataDir() { return eng::dataFolder(); }

bool openSavedData(const std::filesystem::path& dir, std::string& error) {
  eng::setDataFolder(dir);
  if (!eng::ensureDataFolder()) {
    error = "cannot use the data folder " + dir.string();
    return false;
  }
  eng::setPrefs(eng::openPrefsFile(dir / "prefs.sqlite3"));
  return true;
}

void addSystems(eng::Engine& engine, eng::Window* window) {
  // Order is frame order within each moment: input before the widgets see pointers, the widgets
  // laid out before the renderer draws them as its overlay.
  engine.addSystem<eng::InputSystem>();
  auto& ui = engine.addSystem<eng::UiSystem>();
  engine.addSystem<eng::PhysicsWorld>();
  engine.addSystem<eng::NavSystem>();
  engine.addSystem<eng::AnimationSystem>();
  engine.addSystem<eng::AudioSystem>(window ? eng::AudioOutputKind::Auto : eng::AudioOutputKind::Silent);
  auto& render = engine.addSystem<eng::RenderSystem>(window);
  ui.attachTo(&render);
  // A pointer that lands on no widget reaches the 3D object under it (a shop model turned by
  // dragging), through the main camera.
  ui.setWorldRaycaster([](eng::Vec2 screen) -> eng::SceneObject* {
    const eng::Camera* camera = eng::Camera::main();
    eng::RayHit hit;
    if (!camera || !eng::physics::raycast(camera->screenPointToRay(screen), hit, kPointerRayLength)) return nullptr;
    return hit.object;
  });
}

void startLevelSelection(const Options& options) {
  // The saved volumes hold in every scene from the first one on, whichever it is.
  VolumeSettings::applyToMixer();
  if (options.env) MainMenuControllerScript::GameEnviroment = *options.env;
  if (options.level) MainMenuControllerScript::SelectedLevel = *options.level;
  LevelButtonScript::bonusLvlInt = options.bonus ? 1 : 0;
  if (options.env || options.level) eng::prefs().setInt("Weapon1", 1);
}

}  // namespace zedline
