// The pause key in a level with screens opened over the pause panel: it steps back one screen
// at a time (settings, then the pause panel, then play), and while a key is being bound it is
// the binding's own (it keeps the old binding and nothing closes). The keyboard and the pad work
// the widgets only while the game is paused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "menus/BindingsPage.h"
#include "menus/SettingsScreen.h"
#include "level/SaveUIController.h"
#include "menus/MainMenuControllerScript.h"
#include "tests/support/PlayWorld.h"

namespace {

class PauseScreens : public ::testing::Test {
 protected:
  PauseScreens() {
    testsupport::addPlaySystems(world);
    previous = eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    MainMenuControllerScript::GameEnviroment = 0;
    MainMenuControllerScript::SelectedLevel = 0;
  }
  ~PauseScreens() override {
    eng::SceneManager::get().reset();
    eng::setPrefs(std::move(previous));
    eng::input().reset();
    eng::time().setScale(1);
  }
  eng::SceneObject& hud(const std::string& path) {
    eng::Transform* t = world.scene().find("Vantor FPS UI")->transform().find("Level HUD/" + path);
    EXPECT_NE(t, nullptr) << path;
    return t->object();
  }
  void escape() {
    eng::input().setKey(eng::Key::Escape, true);
    world.step(1);
    eng::input().setKey(eng::Key::Escape, false);
    world.step(1);
  }

  void pad(eng::PadButton b) {
    eng::input().setPadButton(b, true);
    world.step(1);
    eng::input().setPadButton(b, false);
    world.step(1);
  }

  eng::TestWorld world;
  std::unique_ptr<eng::Prefs> previous;
};

TEST_F(PauseScreens, ThePauseKeyStepsBackOneScreenAtATime) {
  ASSERT_TRUE(eng::SceneManager::get().loadNow("MilitaryMobile 1").ok);
  world.step(5);
  eng::SceneObject& pause = hud("Pause Panel");
  eng::SceneObject& settings = hud("Player Settings");
  eng::EventSystem* es = eng::EventSystem::current();
  ASSERT_NE(es, nullptr);
  ASSERT_TRUE(hud("Controls Overlay/Card").activeInHierarchy()) << "the first start's card";
  EXPECT_FALSE(es->navigation) << "during play the keys play, card or not";
  escape();
  ASSERT_TRUE(pause.activeInHierarchy());
  ASSERT_EQ(eng::time().scale(), 0);
  EXPECT_TRUE(es->navigation) << "paused, the keyboard and the pad work the panel";
  hud("Pause Panel/Box/Settings").getComponent<eng::Button>()->press();
  world.step(1);
  ASSERT_TRUE(settings.activeInHierarchy());

  // Waiting for a key: Escape keeps the binding and the screen.
  settings.getComponent<SettingsScreen>()->ShowPage("Controls");
  world.step(1);
  auto* page = hud("Player Settings/Box/Controls").getComponent<BindingsPage>();
  page->Capture(0, false);
  world.step(1);
  EXPECT_FALSE(es->navigation) << "the keys are the binding's";
  escape();
  EXPECT_FALSE(page->capturing());
  EXPECT_TRUE(settings.activeInHierarchy()) << "the key was the binding's";
  EXPECT_EQ(page->caption(0, false), "W");

  escape();
  EXPECT_FALSE(settings.activeInHierarchy()) << "back to the pause panel";
  EXPECT_TRUE(pause.activeInHierarchy());
  EXPECT_EQ(eng::time().scale(), 0);
  escape();
  EXPECT_FALSE(pause.activeInHierarchy()) << "and then back to play";
  EXPECT_EQ(eng::time().scale(), 1);
  EXPECT_FALSE(es->navigation);
}

// A gamepad alone: Start pauses, the D-pad walks the pause panel's buttons and A opens the
// settings screen; B steps back to the pause panel.
TEST_F(PauseScreens, AGamepadReachesTheSettingsFromThePausePanel) {
  ASSERT_TRUE(eng::SceneManager::get().loadNow("MilitaryMobile 1").ok);
  world.step(5);
  pad(eng::PadButton::Start);
  ASSERT_TRUE(hud("Pause Panel").activeInHierarchy());
  pad(eng::PadButton::DpadDown);  // the first press picks the top button
  eng::EventSystem* es = eng::EventSystem::current();
  ASSERT_NE(es->selected(), nullptr);
  EXPECT_EQ(es->selected()->name, "Resume");
  for (int i = 0; i < 6 && es->selected()->name != "Settings"; ++i) pad(eng::PadButton::DpadDown);
  ASSERT_EQ(es->selected()->name, "Settings");
  pad(eng::PadButton::A);
  EXPECT_TRUE(hud("Player Settings").activeInHierarchy());
  pad(eng::PadButton::B);
  EXPECT_FALSE(hud("Player Settings").activeInHierarchy());
  EXPECT_TRUE(hud("Pause Panel").activeInHierarchy());
  EXPECT_EQ(eng::time().scale(), 0);
}

// The save-slot family reaches the same screen: from its main menu, and from the pause menu of a
// save scene, where the pause key steps back from it to that pause menu.
TEST_F(PauseScreens, TheSaveSlotMenusReachTheSettingsToo) {
  auto press = [&](const char* path) {
    eng::SceneObject* o = world.scene().find(path);
    ASSERT_NE(o, nullptr) << path;
    o->getComponent<eng::Button>()->press();
    world.step(1);
  };
  auto shown = [&](const char* path) {
    eng::SceneObject* o = world.scene().find(path);
    return o && o->activeInHierarchy();
  };
  ASSERT_TRUE(eng::SceneManager::get().loadNow("Main Menu").ok);
  world.step(2);
  press("Menu Canvas/Settings");
  EXPECT_TRUE(shown("Menu Canvas/Player Settings"));

  ASSERT_TRUE(eng::SceneManager::get().loadNow("Checkpoints").ok);
  world.step(5);
  escape();
  ASSERT_TRUE(shown("Save Menu/Pause Menu"));
  press("Save Menu/Pause Menu/Settings");
  ASSERT_TRUE(shown("Save Menu/Player Settings"));
  escape();
  EXPECT_FALSE(shown("Save Menu/Player Settings")) << "back to the pause menu";
  EXPECT_TRUE(shown("Save Menu/Pause Menu"));
  EXPECT_EQ(eng::time().scale(), SaveUIController::kPausedTimeScale) << "still paused";
}

}  // namespace
