// The main menu's level grid and the weapon shop's opening, back and play buttons, on menus built
// in code with a handful of level buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/GunSelection.h"
#include "menus/LevelButtonScript.h"
#include "menus/MainMenuControllerScript.h"
#include "menus/ExitPannel.h"
#include "menus/GunUnlockScript.h"
#include "menus/ObjectRotate.h"
#include "menus/WeaponHelperScript.h"
#include "engine/services/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/Transform.h"

namespace {

// Builds menu objects by hand, lets them run a frame or two, calls the handlers a button would
// call, and reads back the widgets, the prefs and the menu statics. Static fields carry choices
// from one screen to another and outlive a test's world, so they are put back before and after
// each test. Prefs are written before the menu or shop is built, because the opening state is
// taken from them. The shop tests replace the scene source to see which scene is asked for, and
// the last test loads the authored menu scene instead of building one.
void resetMenuStatics() {
  MainMenuControllerScript::GameEnviroment = 0;
  MainMenuControllerScript::SelectedLevel = 0;
  LevelButtonScript::bonusLvlInt = 0;
  GunSelection::GunInstance.reset();
  GunSelection::mainmenuscenebool = false;
  eng::time().setScale(1);
}

// A new in-memory store in the constructor means each test starts with nothing cleared or bought.
// The destructor body runs while the world is still alive, so the scene manager is reset before
// the scene objects go.
class MainMenu : public ::testing::Test {
 protected:
  MainMenu() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    resetMenuStatics();
    // The menu preselects an environment under this scene name; under "Main Menu", with a space,
    // it leaves the selection alone.
    world.scene().setName("MainMenu");
  }
  ~MainMenu() override {
    eng::SceneManager::get().reset();
    resetMenuStatics();
  }

  /// The menu with `buttons` level buttons, two environment arrows and a start panel; not yet
  /// past its first frame.
  MainMenuControllerScript& build(int buttons) {
    eng::Scene& s = world.scene();
    // Kept inactive until its references are filled in, so that the menu does not wake with an
    // empty grid; activating it at the end of build starts it.
    auto& menuObject = s.createInactive("Menu");
    auto& menu = menuObject.addComponent<MainMenuControllerScript>();
    auto& grid = s.create("Grid");
    grid.addComponent<SetLevelNumbers>();
    menu.LevelsParent.reset(&grid.transform());
    for (int e = 0; e < 2; ++e) menu.EnviromentArrows.emplace_back(&s.create("Arrow " + std::to_string(e)));
    startPanel = &s.create("Start Panel");
    menu.startpanelVF.reset(startPanel);
    for (int k = 0; k < buttons; ++k) {
      auto& b = s.create("Level " + std::to_string(k + 1), &grid.transform());
      b.addComponent<eng::Button>();
      auto& script = b.addComponent<LevelButtonScript>();
      script.MMCS.reset(&menu);
      script.LevelNumberText.reset(&s.create("Caption", &b.transform()).addComponent<eng::Text>());
      script.LowerPortionImage.reset(&s.create("Lock", &b.transform()).addComponent<eng::Image>());
      script.Selected.reset(&s.create("Selected", &b.transform()));
      // The scene owns the scripts and this list only points at them. Position k is the button
      // captioned k + 1. build appends, so a second call in the same test would leave the first
      // menu's buttons at the front.
      levelButtons.push_back(&script);
    }
    menuObject.setActive(true);
    return menu;
  }

  // k counts from 0 in these four helpers. A button is locked while its lock image's object is
  // active, which is checked apart from whether the button accepts clicks.
  bool locked(int k) const { return levelButtons[k]->LowerPortionImage->object().activeSelf(); }
  bool clickable(int k) const { return levelButtons[k]->object().getComponent<eng::Button>()->interactable; }
  bool highlighted(int k) const { return levelButtons[k]->Selected->activeSelf(); }
  std::string label(int k) const { return levelButtons[k]->LevelNumberText->text; }

  eng::TestWorld world;
  std::vector<LevelButtonScript*> levelButtons;
  eng::SceneObject* startPanel = nullptr;
};

// Button indexes start at 0, so three cleared levels give lastUnlocked 3: the won ones at 0 to 2
// and the next one at 3. With six buttons and six cleared, the next index would be 6, which has no
// button, so 5 is the last unlocked and nothing is highlighted.
struct ClearedCase {
  const char* name;
  int cleared;
  int lastUnlocked;   // -1: none beyond what cleared says
  int highlighted;    // -1: no button highlighted
};

class MainMenuCleared : public MainMenu, public ::testing::WithParamInterface<ClearedCase> {};

TEST_P(MainMenuCleared, UnlocksUpToTheClearedCountAndSelectsIt) {
  const ClearedCase c = GetParam();
  eng::prefs().setInt("Env0LevelCleared", c.cleared);
  build(6);
  world.step();
  EXPECT_EQ(MainMenuControllerScript::GameEnviroment, 0);
  // The count is stored as it is, not cut down to the number of buttons: 41 cleared levels select
  // level 41 on a grid of six.
  EXPECT_EQ(MainMenuControllerScript::SelectedLevel, c.cleared);
  for (int k = 0; k < 6; ++k) {
    const bool open = k <= c.lastUnlocked;
    EXPECT_EQ(locked(k), !open) << "button " << k;
    EXPECT_EQ(clickable(k), open) << "button " << k;
    EXPECT_EQ(highlighted(k), k == c.highlighted) << "button " << k;
    EXPECT_EQ(label(k), "1 - " + std::to_string(k + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, MainMenuCleared,
                         ::testing::Values(ClearedCase{"FreshInstall", 0, 0, 0}, ClearedCase{"ThreeWon", 3, 3, 3},
                                           ClearedCase{"AllButtonsWon", 6, 5, -1},
                                           ClearedCase{"MoreThanButtons", 41, 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, SwitchingEnvironmentRelabelsAndUsesItsOwnCount) {
  eng::prefs().setInt("Env0LevelCleared", 4);
  eng::prefs().setInt("Env1LevelCleared", 1);
  auto& menu = build(5);
  world.step();
  // Environment 1 has one cleared level, so indexes 0 and 1 open and 1 is highlighted, while index
  // 4, preselected from environment 0's count of 4, must lose its highlight.
  menu.OnClickSelectEnviroment(1);
  EXPECT_EQ(MainMenuControllerScript::GameEnviroment, 1);
  EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 1);
  EXPECT_EQ(label(2), "2 - 3");
  EXPECT_FALSE(menu.EnviromentArrows[0]->activeSelf());
  EXPECT_TRUE(menu.EnviromentArrows[1]->activeSelf());
  EXPECT_FALSE(locked(1));
  EXPECT_TRUE(locked(2));
  EXPECT_TRUE(highlighted(1));
  EXPECT_FALSE(highlighted(4));
}

TEST_F(MainMenu, LevelButtonsSelectTheirNumberAndClearTheBonusFlag) {
  LevelButtonScript::bonusLvlInt = 1;
  eng::prefs().setInt("Env0LevelCleared", 4);
  build(5);
  world.step();
  EXPECT_EQ(LevelButtonScript::bonusLvlInt, 0);
  EXPECT_EQ(levelButtons[2]->LevelNumber, 2);

  levelButtons[2]->OnClick();
  EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 2);
  EXPECT_TRUE(highlighted(2));
  EXPECT_FALSE(highlighted(4));
  levelButtons[2]->BonusLevelFun(1);
  EXPECT_EQ(LevelButtonScript::bonusLvlInt, 1);
}

TEST_F(MainMenu, OutsideTheMainMenuSceneNoEnvironmentIsPreselected) {
  world.scene().setName("Main Menu");
  MainMenuControllerScript::SelectedLevel = 7;
  build(3);
  world.step();
  EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 7);
  // Locks are opened by selecting an environment, so without one even the first button, open on a
  // fresh install, stays locked.
  EXPECT_TRUE(locked(0));
}

// Adds a scene source that notes the requested name in built and reports success, so Back and Play
// can be followed to the load without any scene file.
class WeaponShop : public MainMenu {
 protected:
  WeaponShop() {
    // Scene loads only record what was asked for.
    eng::SceneManager::get().setSource({[](std::string_view) { return std::string(); },
                                        [this](eng::Scene&, std::string_view name) {
                                          built = name;
                                          return eng::LoadResult{true, {}};
                                        }});
  }

  GunSelection& buildShop() {
    eng::Scene& s = world.scene();
    auto& o = s.createInactive("Shop");
    auto& shop = o.addComponent<GunSelection>();
    shop.TotalPriceText.reset(&s.create("Balance").addComponent<eng::Text>());
    auto& bar = s.create("Bar");
    shop.loadingSlider.reset(&bar.addComponent<eng::Slider>());
    shop.loadingText.reset(&s.create("Percent").addComponent<eng::Text>());
    shop.Loadingimg.reset(&s.createInactive("Loading"));
    o.setActive(true);
    return shop;
  }

  std::string built;
};

TEST_F(WeaponShop, OpeningOwnsTheFirstWeaponAndShowsTheBalance) {
  eng::prefs().setInt("TotalPrice", 35);
  auto& shop = buildShop();
  world.step();
  EXPECT_EQ(eng::prefs().getInt("Weapon1"), 1);
  EXPECT_EQ(shop.TotalPrice, 35);
  EXPECT_EQ(shop.TotalPriceText->text, "35");
  EXPECT_EQ(GunSelection::GunInstance.get(), &shop);
}

TEST_F(WeaponShop, BackRaisesTheFlagThatSkipsTheMenuStartPanel) {
  auto& shop = buildShop();
  world.step();
  shop.loadpreviousscene();
  EXPECT_TRUE(GunSelection::mainmenuscenebool);
  world.step();
  EXPECT_EQ(built, "MainMenu");
  // The source built nothing, so the menu is made by hand in place of the scene that was asked
  // for. It uses up the flag: the start panel is hidden and the flag is false again.
  build(2);
  world.step();
  EXPECT_FALSE(startPanel->activeSelf());
  EXPECT_FALSE(GunSelection::mainmenuscenebool);
}

TEST_F(WeaponShop, PlayLoadsTheEnvironmentsSceneOnceTheBarIsFull) {
  MainMenuControllerScript::GameEnviroment = 1;
  auto& shop = buildShop();
  world.step();
  shop.Nextscene();
  EXPECT_TRUE(shop.Loadingimg->activeSelf());
  // The bar fills in ten seconds: 9.5 seconds read 95%, and the load comes between 9.5 and 10.1
  // seconds.
  world.run(9.5);
  EXPECT_EQ(built, "");
  EXPECT_EQ(shop.loadingText->text, "<size=35>95%</size>");
  world.run(0.6);
  EXPECT_EQ(built, "Night_scene");
}


TEST_F(MainMenu, TheWeaponViewerShowsOneGunAndWrapsBothWays) {
  auto& menu = build(1);
  const char* names[] = {"Pistol", "Rifle", "Shotgun"};
  for (const char* n : names) {
    auto& gun = world.scene().create(n);
    auto& helper = gun.addComponent<WeaponHelperScript>();
    helper.WeaponName = n;
    helper.WeaponDescription = std::string(n) + " text";
    menu.AvailableGuns.emplace_back(&gun);
  }
  menu.ItemName.reset(&world.scene().create("Name").addComponent<eng::Text>());
  menu.ItemDescriotion.reset(&world.scene().create("About").addComponent<eng::Text>());
  menu.InitGun();
  auto shown = [&] {
    std::string out;
    for (auto& g : menu.AvailableGuns)
      if (g->activeSelf()) out += g->name;
    return out;
  };
  // shown joins the names of all active guns, so a single name also proves that the others are
  // hidden. Previous from index 0 goes to 2, and two presses of next go to 0 and then 1.
  EXPECT_EQ(shown(), "Pistol");
  menu.OnClickPreviousGun();
  EXPECT_EQ(shown(), "Shotgun");
  EXPECT_EQ(menu.ItemName->text, "Shotgun");
  EXPECT_EQ(menu.ItemDescriotion->text, "Shotgun text");
  menu.OnClickNextGun();
  menu.OnClickNextGun();
  EXPECT_EQ(shown(), "Rifle");
  EXPECT_EQ(menu.CurrentGun, 1);
}

TEST_F(MainMenu, TheQuitDialogOpensClosesAndQuitsWithTheStoreSaved) {
  // The request list is process-wide and the fixture does not clear it, so this test clears it
  // before and after; otherwise the count of three could include earlier requests.
  eng::device::clearRequests();
  auto& o = world.scene().create("Exit");
  auto& exit = o.addComponent<ExitPannel>();
  exit.ExitPanel.reset(&world.scene().createInactive("Dialog"));
  exit.OnExitClick();
  EXPECT_TRUE(exit.ExitPanel->activeSelf());
  EXPECT_EQ(exit.countffff, 1);
  exit.No();
  EXPECT_FALSE(exit.ExitPanel->activeSelf());
  EXPECT_FALSE(world.engine().quitRequested());
  exit.Yes();
  EXPECT_TRUE(world.engine().quitRequested());
  auto& menu = build(1);
  menu.rateGame();
  menu.moregame();
  const auto& asked = eng::device::requests();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].kind, eng::device::Kind::Quit);
  EXPECT_EQ(asked[1], (eng::device::Request{eng::device::Kind::StorePage, MainMenuControllerScript::kGameStorePage}));
  EXPECT_EQ(asked[2], (eng::device::Request{eng::device::Kind::StorePage, MainMenuControllerScript::kMakerStorePage}));
  eng::device::clearRequests();
}

TEST_F(MainMenu, MilestonesGrantTheirWeaponOnTheExactLevelOnce) {
  struct Case {
    int level;
    int weaponId;  // 0: none
  };
  // Levels 9 and 11 sit beside milestone 10 and must grant nothing, so the level has to match
  // exactly.
  for (Case c : {Case{10, 2}, Case{12, 3}, Case{37, 11}, Case{11, 0}, Case{9, 0}, Case{40, 0}}) {
    SCOPED_TRACE(c.level);
    // A fresh store per case, since a weapon granted by the previous case would still be found by
    // the loop over the weapon keys.
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    MainMenuControllerScript::SelectedLevel = c.level;
    auto& popup = world.scene().create("Popup " + std::to_string(c.level));
    auto& group = popup.addComponent<eng::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    auto& unlock = popup.addComponent<GunUnlockScript>();
    unlock.GunNameText.reset(&world.scene().create("Gun Name").addComponent<eng::Text>());
    for (int id = 1; id <= 11; ++id) unlock.Guns.push_back({"Gun " + std::to_string(id), {}});
    unlock.UnlockGun();
    EXPECT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.interactable);
    for (int id = 2; id <= 11; ++id) EXPECT_EQ(eng::prefs().getInt("Weapon" + std::to_string(id)), id == c.weaponId ? 1 : 0) << id;
    if (c.weaponId == 0) continue;
    EXPECT_EQ(unlock.GunNameText->text, "Gun " + std::to_string(c.weaponId));
    unlock.UnlockGun();  // a later win of the same level
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_TRUE(world.log().contains("Already Unlocked"));
  }
}

TEST_F(MainMenu, ADraggedModelTurnsAndComesBackWhenLetGo) {
  auto& model = world.scene().create("Model");
  auto& rotate = model.addComponent<ObjectRotate>();
  world.step();
  // The model turns by -0.5 degrees a frame, and the angle is read in the range 0 to 360, so it
  // comes back as 359.5.
  EXPECT_NEAR(model.transform().localEulerAngles().y, 360 - 0.5f, 1e-3) << "idle turn";
  eng::PointerEvent drag;
  drag.delta = {10, 0};
  rotate.onBeginDrag(drag);
  rotate.onDrag(drag);
  EXPECT_TRUE(rotate.dragging);
  world.step();  // no idle turn while dragged
  const float turned = 10 * ObjectRotate::kAxisUnitsPerPixel * ObjectRotate::kDragDegreesPerAxisUnit;
  EXPECT_NEAR(model.transform().localEulerAngles().y, 360 - 0.5f - turned, 1e-3);
  // Moved off its place first, so the check after the drag can tell that the position is restored
  // as well as the rotation.
  model.transform().setLocalPosition({0, 1, 0});
  rotate.onEndDrag(drag);
  EXPECT_FALSE(rotate.dragging);
  EXPECT_EQ(model.transform().localPosition(), eng::Vec3(0, 0, 0));
  EXPECT_EQ(model.transform().localRotation(), eng::Quat(1, 0, 0, 0));
}

// The main menu scene as authored: a volume changed on the full settings screen shows on the old
// settings panel's slider without loading the menu again.
TEST_F(MainMenu, TheOldSettingsPanelFollowsAVolumeChangedOnTheFullScreen) {
  const eng::LoadResult r = eng::loadSceneFile(world.scene(), eng::scenePath("MainMenu"));
  ASSERT_TRUE(r.ok) << r.error;
  world.step(2);
  eng::SceneObject* canvas = world.scene().find("Menu Canvas");
  ASSERT_NE(canvas, nullptr);
  auto slider = [&](const char* path) { return canvas->transform().find(path)->object().getComponent<eng::Slider>(); };
  // Opened and given a frame before its slider moves, so that the panel is already running when
  // the value changes.
  canvas->transform().find("Player Settings")->object().setActive(true);
  world.step(1);
  slider("Player Settings/Box/General/Music Volume")->setValue(0.3f);
  world.step(2);
  EXPECT_FLOAT_EQ(slider("Settings/Box/Music")->value(), 0.3f);
}

}  // namespace
