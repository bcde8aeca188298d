// The level's HUD and panels laid out at a small and a wide landscape phone, a desktop window and
// a portrait phone: the widgets a player must see and press never cover one another, every label
// is drawn at least 12 pixels tall, and the safe-area margin keeps the HUD off the screen's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "hud/ControlsOverlay.h"
#include "menus/MainMenuControllerScript.h"
#include "progress/PlayerSettings.h"
#include "tests/support/PlayWorld.h"
#include "weapons/CrosshairProceduralVantor.h"

namespace {

constexpr float kMinTextPixels = 12;

struct Size {
  int w, h;
};

/// A widget's place on the screen; round buttons (a circle sprite) count as their circle.
struct Placed {
  std::string name;
  eng::UiRect r;
  bool round = false;
};

bool overlap(const Placed& a, const Placed& b) {
  constexpr float kTouch = 0.5f;  // pixels of rounding that may touch
  if (a.round && b.round) {
    const eng::Vec2 d = (a.r.min() + a.r.max()) * 0.5f - (b.r.min() + b.r.max()) * 0.5f;
    return glm::length(d) + kTouch < (std::min(a.r.width, a.r.height) + std::min(b.r.width, b.r.height)) * 0.5f;
  }
  const eng::Vec2 lo = glm::max(a.r.min(), b.r.min()), hi = glm::min(a.r.max(), b.r.max());
  return hi.x - lo.x > kTouch && hi.y - lo.y > kTouch;
}

/// A scene laid out at the parameter's screen size, with a fresh store.
class ScreenLayout : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    testsupport::addPlaySystems(world);
    ui = world.engine().system<eng::UiSystem>();
    eng::input().setMouseAsTouch(true);  // the on-screen controls stay
    previous = eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::screen::setResolution(GetParam().w, GetParam().h, false);
    eng::input().setScreenSize({static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)});
  }
  void load(const std::string& scene) {
    const eng::LoadResult loaded = eng::SceneManager::get().loadNow(scene);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    world.step(5, 1.0 / 60);
  }
  void TearDown() override {
    eng::time().setScale(1);
    eng::setPrefs(std::move(previous));
    eng::input().setMouseAsTouch(false);
    eng::input().reset();
    eng::screen::setResolution(1280, 720, false);
    eng::screen::setSafeInsets({});
  }

  /// The object at "Root/Child/..." (children may be inactive).
  eng::SceneObject& object(const std::string& path) {
    const std::size_t slash = path.find('/');
    eng::SceneObject* o = world.scene().find(path.substr(0, slash));
    if (o && slash != std::string::npos) {
      eng::Transform* t = o->transform().find(path.substr(slash + 1));
      o = t ? &t->object() : nullptr;
    }
    if (!o) ADD_FAILURE() << "no " << path;
    return o ? *o : world.scene().create("missing");
  }
  void show(const std::string& path) { object(path).setActive(true); }

  /// Where the widget at `path` lands now.
  Placed place(const std::string& path) {
    ui->layout();
    eng::SceneObject& o = object(path);
    Placed p{path, {}, false};
    auto* rect = o.getComponent<eng::RectTransform>();
    if (!rect) return p;
    p.r = ui->tree().screenBounds(*rect, rect->rootCanvas());
    if (auto* img = o.getComponent<eng::Image>(); img && img->sprite.get() && img->sprite.get()->name == "Circle") p.round = true;
    return p;
  }

  /// Every pair of `paths` that overlaps, as "a / b" lines.
  std::string overlaps(const std::vector<std::string>& paths) {
    std::vector<Placed> placed;
    for (const auto& p : paths) placed.push_back(place(p));
    std::string out;
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        if (overlap(placed[i], placed[j])) out += placed[i].name + "  /  " + placed[j].name + "\n";
    return out;
  }

  /// Texts drawn now (on overlay canvases, not fully faded) below the minimum height.
  std::string smallTexts() {
    ui->layout();
    std::string out;
    for (const eng::UiItem& item : ui->tree().items()) {
      const auto* text = dynamic_cast<const eng::Text*>(item.graphic);
      if (!text || text->text.empty() || item.alpha <= 0 || text->color.a <= 0 || !item.canvas->isOverlay()) continue;
      eng::PaintArgs args;
      if (!ui->tree().paintArgs(item, args)) continue;
      const float px = text->drawnSize() * args.pixelScale;
      if (px < kMinTextPixels - 0.01f) out += text->object().name + " \"" + text->text + "\" " + std::to_string(px) + " px\n";
    }
    return out;
  }

  eng::TestWorld world;
  eng::UiSystem* ui = nullptr;
  std::unique_ptr<eng::Prefs> previous;
};

class HudLayout : public ScreenLayout {
 protected:
  void SetUp() override {
    ScreenLayout::SetUp();
    MainMenuControllerScript::GameEnviroment = 0;
    MainMenuControllerScript::SelectedLevel = 0;
    load("MilitaryMobile 1");
  }
};

const std::string kUi = "Vantor FPS UI/";
const std::string kRig = kUi + "Mobile Controls Rig/";
const std::string kLevel = kUi + "Level HUD/";

/// What the player sees and presses while playing.
std::vector<std::string> playingWidgets() {
  return {kUi + "HUD/Health Bar", kUi + "HUD/WeaponHUD", kUi + "HUD/ThrowablesHUD", kUi + "Minimap",
          kLevel + "Level Info", kLevel + "Pause Button", kRig + "Joystick", kRig + "Run Button", kRig + "FireButton",
          kRig + "Jump Button", kRig + "Crouch Button", kRig + "Reload Button", kRig + "Aim Button",
          kRig + "ThrowGrenadeBtn", kRig + "Previous Weapon Button", kRig + "Next Weapon Button",
          kRig + "Interact Button", kRig + "Inventory Button"};
}

TEST_P(HudLayout, PlayingTheControlsCountersAndCaptionsLeaveEachOtherFree) {
  std::vector<std::string> widgets = playingWidgets();
  // Shown at times during play: the door and grenade buttons, the spoken lines, the cutscene
  // caption and a layout's skip button (the level's own "Skip Buttons" sit at the same place),
  // the wave banner and the running power-ups.
  for (const char* extra : {"Mobile Controls Rig/Interact Button", "Mobile Controls Rig/ThrowGrenadeBtn", "HUD/PlayerSubtitle",
                            "Level HUD/Caption Bar", "Level HUD/Skip Level 1"})
    show(kUi + extra);
  for (const char* extra : {"HUD/PlayerSubtitle", "Level HUD/Caption Bar", "Level HUD/Skip Level 1", "WavesHUD"})
    widgets.push_back(kUi + extra);
  widgets.push_back("Items HUD/Powerups HUD/PowerupsHUD");
  // The aim point stays clear of every caption and control, at the size a run widens it to.
  show(kUi + "Crosshair");
  auto* crosshair = object(kUi + "Crosshair").getComponent<eng::RectTransform>();
  ASSERT_NE(crosshair, nullptr);
  crosshair->setSize(crosshair->size() * CrosshairProceduralVantor::kRunFactor);
  widgets.push_back(kUi + "Crosshair");
  EXPECT_EQ(overlaps(widgets), "");
  EXPECT_EQ(smallTexts(), "");
}

// A margin for notches and round corners, saved as the player's setting, moves every widget of
// play inside it at once, and they still keep apart.
TEST_P(HudLayout, TheSafeAreaMarginKeepsTheHudOffTheEdges) {
  constexpr float kMargin = 48;
  PlayerSettings::Values v = PlayerSettings::load();
  EXPECT_EQ(v.safeAreaMargin, 0) << "the platform reports no safe area here";
  v.safeAreaMargin = kMargin;
  PlayerSettings::save(v);
  const eng::UiRect safe{kMargin, kMargin, GetParam().w - 2 * kMargin, GetParam().h - 2 * kMargin};
  std::string outside;
  for (const std::string& path : playingWidgets()) {
    const Placed p = place(path);
    if (p.r.x < safe.x - 0.5f || p.r.y < safe.y - 0.5f || p.r.x + p.r.width > safe.x + safe.width + 0.5f ||
        p.r.y + p.r.height > safe.y + safe.height + 0.5f)
      outside += path + "\n";
  }
  EXPECT_EQ(outside, "");
  EXPECT_EQ(overlaps(playingWidgets()), "");
  PlayerSettings::reset();
  EXPECT_EQ(eng::screen::safeInsets(), eng::ScreenInsets{}) << "a reset gives the edges back";
}

// The left-handed layout mirrors the touch controls; they still keep apart from each other and
// from the panels.
TEST_P(HudLayout, LeftHandedTheMirroredControlsLeaveEachOtherFree) {
  PlayerSettings::Values v = PlayerSettings::load();
  v.leftHanded = true;
  PlayerSettings::save(v);
  const Placed before = place(kRig + "FireButton");
  world.step(3, 1.0 / 60);
  EXPECT_LT(place(kRig + "FireButton").r.x, before.r.x) << "FIRE moved to the left";
  std::vector<std::string> widgets = playingWidgets();
  show(kRig + "Interact Button");
  show(kRig + "ThrowGrenadeBtn");
  EXPECT_EQ(overlaps(widgets), "");
}

TEST_P(HudLayout, TheBonusRoundsHeadshotsLandBelowItsBar) {
  show(kLevel + "Bonus HUD");
  const Placed bar = place(kLevel + "Bonus HUD");
  const Placed text = place(kLevel + "Prototypes/Headshot Text");
  for (const char* target : {"Target Left", "Target Middle", "Target Right"}) {
    Placed landed = place(kLevel + "Headshot Targets/" + target);
    // The flying text ends centred on its target.
    const eng::Vec2 c = (landed.r.min() + landed.r.max()) * 0.5f;
    landed.r = eng::UiRect::fromMinMax(c - text.r.size() * 0.5f, c + text.r.size() * 0.5f);
    EXPECT_FALSE(overlap(landed, bar)) << target;
    EXPECT_FALSE(overlap(landed, place(kLevel + "Level Info"))) << target;
  }
  EXPECT_EQ(overlaps({kLevel + "Bonus HUD", kLevel + "Level Info", kUi + "HUD/Health Bar", kUi + "Minimap",
                      kLevel + "Pause Button", kRig + "Inventory Button"}),
            "");
}

TEST_P(HudLayout, DeadTheTitleKeepsClearOfTheCountersAndTheFailedPanel) {
  show(kLevel + "GameOver");
  show(kLevel + "Level Failed");
  EXPECT_EQ(overlaps({kLevel + "GameOver/Title", kLevel + "Level Info", kLevel + "Level Failed/Box", kUi + "Minimap",
                      kUi + "HUD/Health Bar", kUi + "HUD/WeaponHUD"}),
            "");
  EXPECT_EQ(overlaps({kLevel + "Level Failed/Box/Restart", kLevel + "Level Failed/Box/Next", kLevel + "Level Failed/Box/Menu",
                      kLevel + "Level Failed/Box/Title"}),
            "");
  EXPECT_EQ(smallTexts(), "");
}

TEST_P(HudLayout, PausedThePanelsButtonsAreReadableAndApart) {
  show(kLevel + "Pause Panel");
  const std::string box = kLevel + "Pause Panel/Box/";
  EXPECT_EQ(overlaps({box + "Title", box + "Resume", box + "Restart", box + "Menu", box + "Settings", box + "Controls"}), "");
  EXPECT_EQ(smallTexts(), "");
}

// The controls card of the first start: clear of what the player watches and presses, readable.
TEST_P(HudLayout, TheFirstStartsControlsCardKeepsClearOfTheHud) {
  object(kLevel + "Controls Overlay").getComponent<ControlsOverlay>()->ShowControls();
  std::vector<std::string> widgets = playingWidgets();
  const Placed card = place(kLevel + "Controls Overlay/Card");
  std::string covered;
  for (const std::string& w : widgets)
    if (overlap(card, place(w))) covered += w + "\n";
  EXPECT_EQ(covered, "");
  EXPECT_EQ(smallTexts(), "");
}

using MenuLayout = ScreenLayout;

// The home screen and the level grid behind it (START hides the home screen's panel): every
// label readable, locked level numbers included, and the grid's buttons apart.
TEST_P(MenuLayout, TheHomeScreenAndTheLevelGridAreReadable) {
  load("MainMenu");
  EXPECT_EQ(smallTexts(), "");
  object("Menu Canvas/Start Panel").setActive(false);
  EXPECT_EQ(smallTexts(), "");
  std::vector<std::string> grid;
  for (int level : {1, 2, 11, 12}) grid.push_back("Menu Canvas/Levels/Grid/Level " + std::to_string(level));
  EXPECT_EQ(overlaps(grid), "");
  // A locked level's number is drawn over the lock's shade, not under it.
  eng::SceneObject& button = object("Menu Canvas/Levels/Grid/Level 5");
  ASSERT_TRUE(object("Menu Canvas/Levels/Grid/Level 5/Lock").activeInHierarchy());
  const auto& children = button.transform().children();
  std::size_t lock = children.size(), caption = children.size();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]->object().name == "Lock") lock = i;
    if (children[i]->object().name == "Caption") caption = i;
  }
  EXPECT_LT(lock, caption);
}

const auto kSizes = ::testing::Values(Size{640, 360}, Size{1280, 720}, Size{2400, 1080}, Size{720, 1280});
const auto kSizeName = [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); };
INSTANTIATE_TEST_SUITE_P(Sizes, HudLayout, kSizes, kSizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, MenuLayout, kSizes, kSizeName);

}  // namespace
