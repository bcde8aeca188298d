// The main menu's level grid and the weapon shop's opening, back and play buttons, on menus built
// in code with a handful of level buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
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

namespace {

void resetMenuStatics() {
  MainMenuControllerScript::GameEnviroment = 0;
  MainMenuControllerScript::SelectedLevel = 0;
  LevelButtonScript::bonusLvlInt = 0;
  GunSelection::GunInstance.reset();
  GunSelection::mainmenuscenebool = false;
  eng::time().setScale(1);
}

class MainMenu : public ::testing::Test {
 protected:
  MainMenu() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    resetMenuStatics();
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
      levelButtons.push_back(&script);
    }
    menuObject.setActive(true);
    return menu;
  }

  bool locked(int k) const { return levelButtons[k]->LowerPortionImage->object().activeSelf(); }
  bool clickable(int k) const { return levelButtons[k]->object().getComponent<eng::Button>()->interactable; }
  bool highlighted(int k) const { return levelButtons[k]->Selected->activeSelf(); }
  std::string label(int k) const { return levelButtons[k]->LevelNumberText->text; }

  eng::TestWorld world;
  std::vector<LevelButtonScript*> levelButtons;
  eng::SceneObject* startPanel = nullptr;
};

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
  EXPECT_TRUE(locked(0));
}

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
  world.run(9.5);
  EXPECT_EQ(built, "");
  EXPECT_EQ(shop.loadingText->text, "<size=35>95%</size>");
  world.run(0.6);
  EXPECT_EQ(built, "Night_scene");
}

}  // namespace
