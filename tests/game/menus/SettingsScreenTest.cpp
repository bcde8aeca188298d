// The settings screen built from its content template: it opens on what is saved, a moved slider
// or a flipped toggle is saved at once, the volumes go through the shared volume settings, and
// RESET and DONE do what they say.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "menus/BindingsPage.h"
#include "menus/SettingsScreen.h"
#include "progress/ControlBindings.h"
#include "progress/TouchLayout.h"
#include "menus/VolumeSettings.h"
#include "progress/PlayerSettings.h"

namespace {

// Drives a settings screen cloned from its authored template through its own widgets, then checks
// the stores and engine state behind them. A test first saves the values the screen should open
// on, calls open() to run the first frame, finds controls by path with widget(), and changes or
// clicks them. Results are read back from the stores rather than from the widget that was changed.
// Prefs, input, safe insets, render quality and the layout editor flag are shared by the whole
// process, so the fixture or the test itself replaces or restores them.
class Settings : public ::testing::Test {
 protected:
  // An empty in-memory store gives every test unsaved settings, and the input reset drops keys
  // that an earlier test left down.
  Settings() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::input().reset();
  }
  ~Settings() override {
    eng::input().reset();
    // The screen margin tests leave insets of their own behind; without this a later test would
    // start with a moved-in screen.
    eng::screen::setSafeInsets({});
  }
  // Clones the template on the first call and reuses that clone afterwards. It returns void
  // because ASSERT_NE leaves a function with a plain return.
  void open() {
    if (!screen) {
      eng::SceneObject* authored = world.scene().templateObject("SettingsScreen");
      ASSERT_NE(authored, nullptr);
      screen = &world.scene().clone(*authored);
    }
    screen->setActive(true);
    // The newly active screen needs a frame to start before its widgets are read.
    world.step(1);
  }
  template <class T>
  T& widget(const char* name) {
    // The general page is tried first, then the box itself. "Touch/Left Handed" is looked for at
    // Box/General/Touch/Left Handed and then at Box/Touch/Left Handed, so a name present in both
    // places gives the general one. The name must lead to an object that carries a T, since the
    // result is dereferenced.
    eng::Transform* t = screen->transform().find(std::string("Box/General/") + name);
    if (!t) t = screen->transform().find(std::string("Box/") + name);
    EXPECT_NE(t, nullptr) << name;
    return *t->object().getComponent<T>();
  }
  eng::TestWorld world;
  // Null until open() has run. The world's scene owns the object, so the pointer is good for as
  // long as the world is.
  eng::SceneObject* screen = nullptr;
};

TEST_F(Settings, OpensOnTheSavedValuesAndSavesEachChangeAtOnce) {
  PlayerSettings::Values mine;
  mine.touchLook = 1.5f;
  // Subtitles are on by default, so an off toggle shows that the saved value was loaded.
  mine.subtitles = false;
  PlayerSettings::save(mine);
  VolumeSettings::save(VolumeChannel::Music, 0.25f);
  open();
  EXPECT_FLOAT_EQ(widget<eng::Slider>("Touch Look").value(), 1.5f);
  EXPECT_FALSE(widget<eng::Toggle>("Subtitles").isOn());
  EXPECT_FLOAT_EQ(widget<eng::Slider>("Music Volume").value(), 0.25f);
  EXPECT_FLOAT_EQ(widget<eng::Slider>("Sound Volume").value(), 1) << "never saved: full";

  widget<eng::Slider>("Mouse Look").setValue(2.5f);
  widget<eng::Slider>("Field Of View").setValue(200);  // the slider keeps it in range
  widget<eng::Toggle>("Invert Look").setIsOn(true);
  widget<eng::Slider>("Sound Volume").setValue(0.4f);
  widget<eng::Slider>("Screen Margin").setValue(40);
  world.step(1);
  const PlayerSettings::Values saved = PlayerSettings::load();
  EXPECT_FLOAT_EQ(saved.safeAreaMargin, 40);
  // The single margin of 40 becomes the inset on all four sides.
  EXPECT_EQ(eng::screen::safeInsets(), (eng::ScreenInsets{40, 40, 40, 40})) << "the HUD moves in at once";
  EXPECT_FLOAT_EQ(saved.mouseLook, 2.5f);
  EXPECT_FLOAT_EQ(saved.fieldOfView, PlayerSettings::kMaxFieldOfView);
  EXPECT_TRUE(saved.invertLook);
  EXPECT_FLOAT_EQ(saved.touchLook, 1.5f) << "untouched values stay";
  // A missing value would read as -1, which no volume can be, so it cannot pass for a saved one.
  EXPECT_FLOAT_EQ(VolumeSettings::saved(VolumeChannel::Sound).value_or(-1), 0.4f);
}

TEST_F(Settings, ResetRestoresTheDefaultsAndDoneClosesTheScreen) {
  open();
  widget<eng::Slider>("Gamepad Look").setValue(0.5f);
  widget<eng::Toggle>("Subtitles").setIsOn(false);
  widget<eng::Slider>("Music Volume").setValue(0.1f);
  widget<eng::Slider>("Screen Margin").setValue(60);
  world.step(1);
  // Without this check the test could pass with a toggle that never saved, because subtitles are
  // on by default anyway.
  ASSERT_FALSE(PlayerSettings::subtitles());
  widget<eng::Button>("Reset").onClick.invoke();
  world.step(1);
  EXPECT_TRUE(PlayerSettings::subtitles());
  EXPECT_FLOAT_EQ(PlayerSettings::load().padLook, 1);
  EXPECT_FLOAT_EQ(widget<eng::Slider>("Gamepad Look").value(), 1) << "the screen shows the defaults";
  EXPECT_TRUE(widget<eng::Toggle>("Subtitles").isOn());
  EXPECT_EQ(eng::screen::safeInsets(), eng::ScreenInsets{}) << "the margin goes back to the platform's";
  // RESET stores a music volume of 1 rather than forgetting it; a removed value would give -1
  // here.
  EXPECT_FLOAT_EQ(VolumeSettings::saved(VolumeChannel::Music).value_or(-1), 1);
  widget<eng::Button>("Done").onClick.invoke();
  world.step(1);
  // DONE deactivates the screen and does not destroy it, which is why the pointer can still be
  // read.
  EXPECT_FALSE(screen->activeSelf());
}

// The controls page: a row's button waits for the next press and binds it; a control another
// action had is swapped; Escape keeps what was bound; RESET on this page brings the project's back.
TEST_F(Settings, TheControlsPageRebindsSwapsCancelsAndResets) {
  world.engine().addSystem<eng::InputSystem>();
  PlayerSettings::Values mine;
  // A general setting is planted here so that the end of the test can show that RESET on the
  // controls page leaves it alone.
  mine.touchLook = 2;
  PlayerSettings::save(mine);
  open();
  screen->getComponent<SettingsScreen>()->ShowPage("Controls");
  world.step(1);
  // Builds a path such as "Controls/Rows/FIRE/Pad/Caption" and returns a copy of its text as it is
  // at that moment.
  auto caption = [&](const char* row, const char* button) {
    return widget<eng::Text>((std::string("Controls/Rows/") + row + "/" + button + "/Caption").c_str()).text;
  };
  // The click gets its own frame so that the page is already waiting when the press arrives. The
  // release gets one too, so the next bind starts with nothing held down.
  auto bind = [&](const char* row, const char* button, auto&& pressIt) {
    widget<eng::Button>((std::string("Controls/Rows/") + row + "/" + button).c_str()).onClick.invoke();
    world.step(1);
    pressIt(true);
    world.step(1);
    pressIt(false);
    world.step(1);
  };
  auto key = [](eng::Key k) { return [k](bool down) { eng::input().setKey(k, down); }; };
  // Held by reference, so each later check sees the current message without another lookup.
  const eng::Text& status = widget<eng::Text>("Controls/Status");
  EXPECT_EQ(caption("MOVE FORWARD", "Key"), "W");
  EXPECT_EQ(caption("FIRE", "Pad"), "RT");
  EXPECT_EQ(caption("MOVE FORWARD", "Pad"), "STICK");

  bind("MOVE FORWARD", "Key", key(eng::Key::I));
  EXPECT_EQ(caption("MOVE FORWARD", "Key"), "I");
  EXPECT_EQ(status.text, "");
  bind("MOVE BACK", "Key", key(eng::Key::I));
  EXPECT_EQ(caption("MOVE BACK", "Key"), "I");
  EXPECT_EQ(caption("MOVE FORWARD", "Key"), "S") << "swapped";
  EXPECT_EQ(status.text, "I WAS ON MOVE FORWARD: MOVE FORWARD NOW USES S");

  // A trigger is an axis, not a key, so pressing it means moving it to 1 and back to 0. FIRE gives
  // up RT for LT, and the swap hands RT to AIM.
  bind("FIRE", "Pad", [](bool down) { eng::input().setPadAxis(eng::PadAxis::TriggerLeft, down ? 1.0f : 0.0f); });
  EXPECT_EQ(caption("FIRE", "Pad"), "LT");
  EXPECT_EQ(caption("AIM", "Pad"), "RT");

  bind("JUMP", "Key", key(eng::Key::Escape));
  EXPECT_EQ(caption("JUMP", "Key"), "SPACE") << "Escape keeps the binding";
  EXPECT_FALSE(screen->getComponent<SettingsScreen>()->object().transform().find("Box/Controls")->object()
                   .getComponent<BindingsPage>()->capturing());
  EXPECT_TRUE(screen->activeSelf()) << "Escape did not close the screen";

  eng::input().setKey(eng::Key::I, true);
  world.step(1);
  EXPECT_EQ(eng::input().axis("Vertical"), -1) << "the game reads the new binding";
  eng::input().setKey(eng::Key::I, false);

  // The same button serves the other pages; the page being shown decides what it resets.
  widget<eng::Button>("Reset").onClick.invoke();
  world.step(1);
  EXPECT_EQ(caption("MOVE FORWARD", "Key"), "W");
  EXPECT_EQ(caption("MOVE BACK", "Key"), "S");
  EXPECT_EQ(caption("FIRE", "Pad"), "RT");
  // The stored bindings are removed, not overwritten with a copy of the defaults.
  EXPECT_FALSE(eng::prefs().hasKey(ControlBindings::kStoreKey));
  EXPECT_FLOAT_EQ(PlayerSettings::load().touchLook, 2) << "RESET on the controls page keeps the general settings";
}

// The touch page: its sliders and toggle are saved like the others, EDIT LAYOUT shows only while
// there are on-screen controls and hands over to the editor, and RESET on it resets only it.
TEST_F(Settings, TheTouchPageSavesItsSettingsAndHandsOverToTheLayoutEditor) {
  // The flag is static and outlives the fixture, so the test sets it before opening and clears it
  // again at the end.
  TouchLayout::setEditorAvailable(false);
  open();
  auto& settings = *screen->getComponent<SettingsScreen>();
  settings.ShowPage("Touch");
  world.step(1);
  EXPECT_FALSE(widget<eng::Button>("Touch/Edit Layout").object().activeSelf()) << "no controls to edit";
  EXPECT_TRUE(widget<eng::Text>("Touch/No Controls Note").object().activeSelf());

  widget<eng::Slider>("Touch/Controls Size").setValue(1.3f);
  widget<eng::Slider>("Touch/Controls Opacity").setValue(0.5f);
  widget<eng::Toggle>("Touch/Left Handed").setIsOn(true);
  widget<eng::Slider>("Touch Look").setValue(2);
  world.step(1);
  PlayerSettings::Values saved = PlayerSettings::load();
  EXPECT_FLOAT_EQ(saved.touchControlsScale, 1.3f);
  EXPECT_FLOAT_EQ(saved.touchControlsOpacity, 0.5f);
  EXPECT_TRUE(saved.leftHanded);
  // Gives RESET a stored layout to remove; otherwise the empty() check below would prove nothing.
  TouchLayout::save({{"FireButton", {10, 0}, 1.5f, 1}});

  widget<eng::Button>("Reset").onClick.invoke();
  world.step(1);
  // The values are a snapshot, so they have to be loaded again after the reset.
  saved = PlayerSettings::load();
  EXPECT_FLOAT_EQ(saved.touchControlsScale, 1);
  EXPECT_FALSE(saved.leftHanded);
  EXPECT_FALSE(widget<eng::Toggle>("Touch/Left Handed").isOn());
  EXPECT_TRUE(TouchLayout::load().empty()) << "the editor's layout is reset too";
  EXPECT_FLOAT_EQ(saved.touchLook, 2) << "the general page keeps its settings";

  TouchLayout::setEditorAvailable(true);
  // The button follows the flag while the screen is open, one frame later.
  world.step(1);
  eng::Button& edit = widget<eng::Button>("Touch/Edit Layout");
  ASSERT_TRUE(edit.object().activeSelf());
  edit.onClick.invoke();
  world.step(1);
  EXPECT_TRUE(TouchLayout::takeEditorRequest());
  EXPECT_FALSE(screen->activeSelf()) << "the screen makes way for the editor";
  TouchLayout::setEditorAvailable(false);
}

// The graphics page: a fresh install shows the HIGH preset; a preset stores every detail under the
// graphics options' keys and reaches the renderer at once; stepping a detail makes it CUSTOM and
// wraps after its last value; RESET on the page is the HIGH preset again.
TEST_F(Settings, TheGraphicsPageAppliesPresetsAndDetailsAtOnce) {
  // The quality settings are global and the fixture does not restore them, so the last line of the
  // test puts this copy back.
  const eng::QualitySettings before = eng::quality();
  open();
  screen->getComponent<SettingsScreen>()->ShowPage("Graphics");
  world.step(1);
  auto caption = [&](const char* detail) { return widget<eng::Text>((std::string("Graphics/") + detail + "/Caption").c_str()).text; };
  const eng::Text& preset = widget<eng::Text>("Graphics/Preset");
  EXPECT_EQ(preset.text, "HIGH");
  EXPECT_EQ(caption("Textures"), "ULTRA");
  EXPECT_EQ(caption("Shadows"), "HARD & SOFT");

  widget<eng::Button>("Graphics/Low").onClick.invoke();
  // No frame is stepped after the click: the handler stores, applies and relabels before invoke()
  // returns.
  EXPECT_EQ(preset.text, "LOW");
  EXPECT_EQ(eng::prefs().getInt("KSX_masterTextureLimit", -1), 2);
  EXPECT_EQ(eng::prefs().getString("KSX_Shadows", ""), "Disable");
  EXPECT_EQ(eng::quality().masterTextureLimit, 2);
  EXPECT_EQ(eng::quality().shadows, eng::ShadowQuality::Disable);
  // A higher limit means a lower texture level: 0 is captioned ULTRA and 2 is MEDIUM.
  EXPECT_EQ(caption("Textures"), "MEDIUM");

  eng::Button& shadows = widget<eng::Button>("Graphics/Shadows");
  shadows.onClick.invoke();
  EXPECT_EQ(caption("Shadows"), "HARD");
  EXPECT_EQ(eng::quality().shadows, eng::ShadowQuality::HardOnly);
  EXPECT_EQ(preset.text, "CUSTOM");
  widget<eng::Button>("Graphics/Anti Aliasing").onClick.invoke();
  EXPECT_EQ(eng::quality().antiAliasing, 2);
  // The first click went from Disable to HardOnly. Two more pass the last value and land on
  // Disable again.
  shadows.onClick.invoke();
  shadows.onClick.invoke();
  EXPECT_EQ(eng::prefs().getString("KSX_Shadows", ""), "Disable") << "after the last value comes the first";

  widget<eng::Button>("Reset").onClick.invoke();
  EXPECT_EQ(preset.text, "HIGH");
  EXPECT_EQ(eng::quality().masterTextureLimit, 0);
  EXPECT_EQ(eng::quality().antiAliasing, 0);
  EXPECT_EQ(eng::quality().shadows, eng::ShadowQuality::All);
  eng::quality() = before;
}

}  // namespace
