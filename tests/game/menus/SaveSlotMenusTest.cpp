// The save-slot menu family on its shipped scene files: the graphics options, the upgrade shop,
// the scene selection, the fader, the hover descriptions and the load slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "menus/LoadSlotsHelper.h"
#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuController.h"
#include "menus/MainMenuFader.h"
#include "menus/MainMenuSceneSelection.h"
#include "menus/MainMenuShopController.h"
#include "menus/OptionsMenuController.h"
#include "menus/SceneObject.h"

namespace {

// Runs menus on their shipped scene files, or on objects built in code for the scene cards. Prefs
// are written first, open loads a scene and runs three frames, and the test then calls handlers
// directly and compares captions, prefs and engine settings. Quality, resolution, prefs and the
// scene manager are process-wide, so the fixture sets or resets them around each test. To see
// which scene is asked for, recordLoads swaps the scene source, which has to come after open. Only
// the last test sends key presses through the input and UI systems, and it sets up its own world.
class SaveSlotMenus : public ::testing::Test {
 protected:
  SaveSlotMenus() {
    eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::time().setScale(1);
    eng::quality() = {};
    eng::screen::setResolution(1280, 720, false);
  }
  ~SaveSlotMenus() override {
    // Also puts back the normal scene source; the recording one holds a pointer to this fixture.
    eng::SceneManager::get().reset();
    eng::screen::overrideResolutions({});
    eng::quality() = {};
  }

  /// Loads a shipped scene and runs it past its first frames.
  void open(const std::string& name) {
    // A failed ASSERT returns from open only, not from the test that called it.
    ASSERT_TRUE(eng::SceneManager::get().loadNow(name).ok) << name;
    world.step(3);
  }
  // A missing object or text gives a message with the path instead of null, so a failed comparison
  // shows which path was wrong.
  std::string text(const std::string& path) {
    eng::SceneObject* o = world.scene().find(path);
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  template <class T>
  T& only() {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The result is
    // dereferenced all the same, so call this only when the scene holds a T.
    T* c = world.scene().findObjectOfType<T>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  /// Scene loads after this record the scene asked for instead of building it.
  void recordLoads() {
    // Replaces the source for later loads, so a scene opened after this stays unbuilt until the
    // manager is reset.
    eng::SceneManager::get().setSource({[](std::string_view) { return std::string(); },
                                        [this](eng::Scene&, std::string_view name) {
                                          loads.emplace_back(name);
                                          return eng::LoadResult{true, {}};
                                        }});
  }

  eng::TestWorld world;
  std::vector<std::string> loads;
};

TEST_F(SaveSlotMenus, OptionsStartFromTheDefaultsAndShadowsCycleThroughTheirStoredNames) {
  open("Main Menu");
  auto& options = only<OptionsMenuController>();
  EXPECT_EQ(options.TextureQualityValue->text, "ULTRA");
  EXPECT_EQ(options.AntiAliasingValue->text, "Disabled");
  EXPECT_EQ(options.ShadowsValue->text, "Hard & Soft");
  EXPECT_EQ(options.VSyncValue->text, "Disabled");
  EXPECT_EQ(options.ResolutionValue->text, "1280 X 720");

  // The stored names differ from the captions: "Hard" is saved as "HardOnly". The start is "Hard &
  // Soft", so the first press wraps to "Disabled" and the third is back at the start.
  const std::pair<const char*, const char*> steps[] = {{"Disabled", "Disable"}, {"Hard", "HardOnly"}, {"Hard & Soft", "All"}};
  const eng::ShadowQuality modes[] = {eng::ShadowQuality::Disable, eng::ShadowQuality::HardOnly, eng::ShadowQuality::All};
  for (int i = 0; i < 3; ++i) {
    options.ChangeShadows();
    EXPECT_EQ(options.ShadowsValue->text, steps[i].first);
    EXPECT_EQ(eng::prefs().getString(OptionsMenuController::kShadowsKey), steps[i].second);
    EXPECT_EQ(eng::quality().shadows, modes[i]);
  }
  options.ChangeTextureQuality();
  options.ChangeAntiAliasing();
  options.ChangeVSync();
  EXPECT_EQ(eng::quality().masterTextureLimit, 1);
  EXPECT_EQ(eng::quality().antiAliasing, 2);
  EXPECT_EQ(eng::quality().vSyncCount, 1);
  EXPECT_EQ(options.TextureQualityValue->text, "High");
  EXPECT_EQ(options.AntiAliasingValue->text, "2X");
  EXPECT_EQ(options.VSyncValue->text, "Enabled");
}

TEST_F(SaveSlotMenus, ResolutionsAreListedOnceCycleAroundAndApplyOnlyWithTheButton) {
  // Set before the scene opens, because the options read the list as they start. The two 1920 by
  // 1080 entries differ only in refresh rate and count as one, which leaves three.
  eng::screen::overrideResolutions({{1920, 1080, 60}, {1920, 1080, 50}, {1280, 720, 60}, {640, 360, 60}});
  open("Main Menu");
  auto& options = only<OptionsMenuController>();
  ASSERT_EQ(options.AllResolutions.size(), 3u);
  options.InitializeOptionsMenu();
  EXPECT_EQ(options.AllResolutions.size(), 3u) << "a second initialisation adds nothing";

  options.ChangeResolution();  // 1280x720 -> 640x360
  options.ChangeResolution();  // past the last -> the first
  EXPECT_EQ(options.ResolutionValue->text, "1920 X 1080");
  EXPECT_EQ(eng::screen::width(), 1280) << "nothing is applied before the button";
  EXPECT_FALSE(eng::prefs().hasKey(OptionsMenuController::kWidthKey));
  options.SetResolution();
  EXPECT_EQ(eng::screen::width(), 1920);
  EXPECT_EQ(eng::prefs().getInt(OptionsMenuController::kWidthKey), 1920);
  EXPECT_EQ(eng::prefs().getInt(OptionsMenuController::kHeightKey), 1080);
}

TEST_F(SaveSlotMenus, DamagedStoredOptionsClampAndAnUnlistedSizeFallsBackToTheNearest) {
  eng::screen::overrideResolutions({{1920, 1080, 60}, {1280, 720, 60}});
  // Each stored number is cut to the nearest end of its range: 40 becomes 3, -3 becomes 0 and 7
  // becomes 1.
  eng::prefs().setInt(OptionsMenuController::kTextureKey, 40);
  eng::prefs().setInt(OptionsMenuController::kAntiAliasingKey, -3);
  eng::prefs().setInt(OptionsMenuController::kVSyncKey, 7);
  // 1900 by 1000 is 20 and 80 away from 1920 by 1080 but 620 and 280 from 1280 by 720. The screen
  // is at 1280 by 720, so the caption shows that the stored size is used and not the current one.
  eng::prefs().setInt(OptionsMenuController::kWidthKey, 1900);
  eng::prefs().setInt(OptionsMenuController::kHeightKey, 1000);
  open("Main Menu");
  auto& options = only<OptionsMenuController>();
  EXPECT_EQ(eng::quality().masterTextureLimit, 3);
  EXPECT_EQ(eng::quality().antiAliasing, 0);
  EXPECT_EQ(eng::quality().vSyncCount, 1);
  EXPECT_EQ(options.ResolutionValue->text, "1920 X 1080");
}

TEST_F(SaveSlotMenus, SavedQualitySettingsHoldAfterARestart) {
  eng::prefs().setInt(OptionsMenuController::kTextureKey, 2);
  eng::prefs().setString(OptionsMenuController::kShadowsKey, "HardOnly");
  // Clears the live settings as a restart would, so the saved values found afterwards can come
  // only from the prefs. No menu scene is opened for this.
  eng::quality() = {};
  applySavedGraphicsOptions();
  EXPECT_EQ(eng::quality().masterTextureLimit, 2);
  EXPECT_EQ(eng::quality().shadows, eng::ShadowQuality::HardOnly);
  EXPECT_EQ(eng::quality().vSyncCount, 0) << "a setting never saved keeps its value";
}

TEST_F(SaveSlotMenus, TheShopSellsLevelsUntilTheWeaponIsAtMaximum) {
  eng::prefs().setInt(MainMenuShopController::kCurrencyKey, 2000);
  open("UpgradeShop");
  auto& shop = only<MainMenuShopController>();
  EXPECT_EQ(text("Canvas/Currency/Amount"), "2000 $");
  EXPECT_EQ(text("Canvas/Upgrade/Caption"), "Upgrade [2000]");
  EXPECT_EQ(text("Canvas/Level"), "LV 0");
  EXPECT_EQ(eng::prefs().getFloat("Pistol_ShootRange"), 80) << "opening the shop writes the base values";

  shop.OnUpgradeButtonClick();  // exactly the balance
  EXPECT_EQ(text("Canvas/Currency/Amount"), "0 $");
  EXPECT_EQ(text("Canvas/Level"), "LV 1");
  EXPECT_EQ(eng::prefs().getFloat("Pistol_Damage"), 13);
  EXPECT_EQ(eng::prefs().getInt("Pistol_0"), 1);
  shop.OnUpgradeButtonClick();  // 5000 wanted, 0 held
  EXPECT_EQ(text("Canvas/Level"), "LV 1");

  // Changed in the shop object only; a purchase then writes the remaining balance to the prefs,
  // which the last check of this block compares. Two purchases take the weapon from level 1 to its
  // maximum of 3.
  shop.InGameCurrency = 1000000;
  shop.OnUpgradeButtonClick();
  shop.OnUpgradeButtonClick();
  EXPECT_EQ(text("Canvas/Upgrade/Caption"), "Upgrade [MAX]");
  EXPECT_EQ(text("Canvas/Level"), "LV 3");
  const int balance = shop.InGameCurrency;
  shop.OnUpgradeButtonClick();
  EXPECT_EQ(shop.InGameCurrency, balance) << "at maximum a press costs nothing";
  EXPECT_EQ(eng::prefs().getInt(MainMenuShopController::kCurrencyKey), balance);

  shop.OnPreviousWeaponBtnClick();
  EXPECT_EQ(text("Canvas/Weapon Name"), shop.attributesDefinitions.back().WeaponName) << "previous from the first is the last";
  shop.OnNextWeaponBtnClick();
  EXPECT_EQ(text("Canvas/Level"), "LV 3") << "levels bought are read back from the store";
}

// Seven cards, three a page, built around a card template in code.
TEST_F(SaveSlotMenus, SceneCardsPageThreeAtATimeAndACardStartsANewGame) {
  eng::Scene& s = world.scene();
  auto& tmpl = s.createInactive("Card");
  tmpl.addComponent<eng::Button>();
  // This is the menu's own SceneObject component, not eng::SceneObject, the engine's object type;
  // the test works with both.
  tmpl.addComponent<SceneObject>();
  auto& container = s.create("Cards");
  auto& selectionObject = s.createInactive("Selection");
  auto& selection = selectionObject.addComponent<MainMenuSceneSelection>();
  selection.SceneObjectPrefab.reset(&tmpl);
  selection.SceneObjectsContainer.reset(&container.transform());
  for (int i = 0; i < 7; ++i) {
    ::MainMenuSceneObject entry;
    entry.SceneNameToDisplay = "Scene " + std::to_string(i + 1);
    entry.SceneNameInBuildSettings = "MilitaryMobile 1";
    selection.MainMenuSceneObject.push_back(entry);
  }
  selectionObject.setActive(true);
  world.step();
  auto shown = [&] {
    std::string out;
    // Cards are numbered from 1 here, so the first page reads 123 and the last page, with a single
    // card left from seven, reads 7.
    for (std::size_t i = 0; i < selection.AllSceneObjects.size(); ++i)
      if (selection.AllSceneObjects[i]->activeSelf()) out += std::to_string(i + 1);
    return out;
  };
  EXPECT_EQ(shown(), "123");
  selection.OnNextButtonClick();
  EXPECT_EQ(shown(), "456");
  selection.OnNextButtonClick();
  EXPECT_EQ(shown(), "7");
  selection.OnNextButtonClick();
  EXPECT_EQ(shown(), "7") << "next on the last page keeps it";
  selection.OnPreviousButtonClick();
  EXPECT_EQ(shown(), "456");
  auto* card = selection.AllSceneObjects[4]->getComponent<SceneObject>();
  EXPECT_EQ(card->SceneToLoad, "MilitaryMobile 1");

  recordLoads();
  // A slot remembered from an earlier game, which a new game has to forget.
  eng::prefs().setString("LastSavedKey", "Slot1");
  card->OnSceneObjectClick();
  EXPECT_FALSE(eng::prefs().hasKey("LastSavedKey"));
  world.run(1.2);
  EXPECT_EQ(loads, std::vector<std::string>{"MilitaryMobile 1"});
}

TEST_F(SaveSlotMenus, FadesEaseToTheirTargetAndAZeroFadeJumps) {
  open("Main Menu");
  MainMenuFader* fader = MainMenuFader::Instance.get();
  ASSERT_NE(fader, nullptr);
  EXPECT_GT(fader->opacity(), 0.5f) << "the menu fades in from black";
  EXPECT_FALSE(eng::EventSystem::inputAllowed()) << "no presses while the menu fades in";
  world.run(1.1);
  EXPECT_TRUE(eng::EventSystem::inputAllowed()) << "the menu takes presses again once clear";
  EXPECT_EQ(fader->opacity(), 0);
  EXPECT_FALSE(fader->BlackFader->enabled()) << "a clear fader stops drawing";
  fader->StartFade(1, 0);
  EXPECT_EQ(fader->opacity(), 1);

  recordLoads();
  // The scene is asked for when the one-second fade ends: not yet after 0.5 seconds, done after
  // 1.1. Presses are blocked while it runs and allowed again afterwards.
  fader->StartFadeToScene(1, "SceneSelect");
  world.run(0.5);
  EXPECT_TRUE(loads.empty());
  EXPECT_FALSE(eng::EventSystem::inputAllowed()) << "no presses while a fade runs";
  world.run(0.6);
  EXPECT_EQ(loads, std::vector<std::string>{"SceneSelect"});
  EXPECT_TRUE(eng::EventSystem::inputAllowed());
}

TEST_F(SaveSlotMenus, HoverWritesKnownDescriptionsAndAlwaysPlaysItsSound) {
  open("Main Menu");
  auto& menu = only<MainMenuController>();
  menu.OnHoverChangeText("Shop");
  EXPECT_EQ(text("Menu Canvas/Info"), menu.ShopBtnHoverText);
  MainMenuAudioManager* music = MainMenuAudioManager::Instance.get();
  ASSERT_NE(music, nullptr);
  eng::AudioSource* hover = nullptr;
  // Finds the source that plays the hover clip. It is stopped below, so that playing at the end
  // can only come from the second hover and not from the first.
  for (AudioData& d : music->audioDatas)
    if (d.ClipName == menu.ButtonHoverSFX) hover = d.mySource();
  ASSERT_NE(hover, nullptr);
  hover->stop();
  menu.OnHoverChangeText("Not A Button");
  EXPECT_EQ(text("Menu Canvas/Info"), menu.ShopBtnHoverText);
  EXPECT_TRUE(hover->isPlaying());
}

TEST_F(SaveSlotMenus, LoadSlotsRefuseDamagedTextAndScenesOutsideTheBuildList) {
  struct Case {
    const char* text;
    const char* scene;
    const char* caption;
    bool loads;
  };
  // One good slot and four that are refused: text cut off in the middle, a key that names another
  // slot than the one it is stored under, a path instead of a scene name, and a plain name that is
  // not in the build list.
  const Case cases[] = {
      {R"({"SlotKey": "Slot1", "PlayerCurrentHealth": 80})", "MilitaryMobile 1", "At the gate", true},
      {R"({"SlotKey": "Slot1", "PlayerCurr)", "MilitaryMobile 1", LoadSlotsHelper::kDamagedCaption, false},
      {R"({"SlotKey": "Slot2"})", "MilitaryMobile 1", LoadSlotsHelper::kDamagedCaption, false},
      {R"({"SlotKey": "Slot1"})", "../../etc/passwd", LoadSlotsHelper::kDamagedCaption, false},
      {R"({"SlotKey": "Slot1"})", "Not A Scene", LoadSlotsHelper::kDamagedCaption, false},
  };
  for (const Case& c : cases) {
    // Undoes recordLoads from the previous pass; without it open would record the name and build
    // no menu.
    eng::SceneManager::get().reset();
    loads.clear();
    eng::prefs().deleteKey("LastSavedKey");
    eng::prefs().setString("Slot1", c.text);
    eng::prefs().setString("Slot1_LoadedScene", c.scene);
    eng::prefs().setString("Slot1_ProgressMsg", "At the gate");
    open("Main Menu");
    LoadSlotsHelper* first = nullptr;
    // The argument true includes inactive objects, which is needed because the load screen is
    // still closed.
    for (LoadSlotsHelper* h : world.scene().findObjectsOfType<LoadSlotsHelper>(true))
      if (h->SlotKey == "Slot1") first = h;
    ASSERT_NE(first, nullptr);
    first->object().transform().parent()->object().setActive(true);  // the load screen opens
    world.step();
    EXPECT_EQ(first->ProgressText->text, c.caption) << c.text << " in " << c.scene;
    recordLoads();
    first->LoadSlot();
    world.step(3);
    EXPECT_EQ(!loads.empty(), c.loads) << c.text << " in " << c.scene;
    EXPECT_EQ(eng::prefs().hasKey("LastSavedKey"), c.loads);
  }
}

// The menu driven by the keyboard alone once it has faded in: the selection starts on START,
// moves down the column, and Enter opens the graphics options.
TEST(SaveSlotMenuKeys, TheArrowsAndEnterWorkTheColumn) {
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  eng::input().reset();
  eng::TestWorld world;
  // These two systems turn key state into selection moves and presses; the other tests call
  // handlers directly and do without them.
  world.engine().addSystem<eng::InputSystem>();
  world.engine().addSystem<eng::UiSystem>();
  ASSERT_TRUE(eng::SceneManager::get().loadNow("Main Menu").ok);
  // Waits out the opening fade, during which presses are not accepted.
  world.run(1.2);
  // Down for one frame and up for the next, so each call is one separate press; three of them move
  // from Start to Options.
  auto key = [&](eng::Key k) {
    eng::input().setKey(k, true);
    world.step(1);
    eng::input().setKey(k, false);
    world.step(1);
  };
  auto* events = world.scene().findObjectOfType<eng::EventSystem>();
  ASSERT_NE(events, nullptr);
  ASSERT_NE(events->selected(), nullptr);
  EXPECT_EQ(events->selected()->name, "Start");
  for (int i = 0; i < 3; ++i) key(eng::Key::DownArrow);
  EXPECT_EQ(events->selected()->name, "Options");
  key(eng::Key::Return);
  EXPECT_NE(world.scene().find("Menu Canvas/Options Panel"), nullptr) << "the options panel is open";
  eng::SceneManager::get().reset();
  eng::input().reset();
}

}  // namespace
