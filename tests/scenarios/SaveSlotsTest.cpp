// The save-slot family in its checkpoint yard: saving at a save point writes the player's state
// as one slot, a fresh start of the scene restores it and replays the resume events, and a slot
// that is damaged, from another scene or written by a dead player changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SceneManager.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Text.h"
#include "tests/support/PlayWorld.h"
#include "level/SaveUIController.h"
#include "player/VantorFPSController.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponShooter.h"
#include "world/PlayerSaver.h"
#include "world/SaveSlotsHelper.h"
#include "world/SaveTrigger.h"

namespace {

// Checks saving and resuming by playing one scene several times over a single in-memory store.
// open() loads the scene and runs it for a second; since the store outlives the scene, a second
// open() acts as a restart of the game. A slot is a JSON text under its own key, with its scene
// and progress message under suffixed keys, and LastSavedKey names the slot to resume. The helpers
// find their objects afresh at each call, because a reference taken before open() belongs to the
// earlier load.
class SaveSlots : public ::testing::Test {
 protected:
  SaveSlots() {
    testsupport::addPlaySystems(world);
    previous = eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
    // Marks weapons 1 to 11 as owned. This has to follow the swap above, or the flags would land
    // in the store that is put back later.
    for (int w = 1; w <= 11; ++w) eng::prefs().setInt("Weapon" + std::to_string(w), 1);
    eng::time().setScale(1);
  }
  // Puts back what the tests share through the process: scene manager, time scale, store and
  // input. The body runs before the members are destroyed, so `world` still exists here.
  ~SaveSlots() override {
    eng::SceneManager::get().reset();
    eng::time().setScale(1);
    eng::setPrefs(std::move(previous));
    eng::input().reset();
  }
  void open() {
    const eng::LoadResult loaded = eng::SceneManager::get().loadNow("Checkpoints");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    world.run(1.0);
  }
  PlayerSaver& saver() { return *world.scene().findObjectOfType<PlayerSaver>(); }
  VantorFPSController& player() { return *VantorFPSController::Instance.get(); }
  // Gives the first helper whose SlotKey matches, or null if the scene has none.
  SaveSlotsHelper* slot(const std::string& key) {
    for (SaveSlotsHelper* s : world.scene().findObjectsOfType<SaveSlotsHelper>(true))
      if (s->SlotKey == key) return s;
    return nullptr;
  }
  WeaponShooter& pistol() {
    return *player().object().getComponent<WeaponHandler>()->Weapons[0].WeaponObject->getComponent<WeaponShooter>();
  }
  /// Saves into `key` from the gate's save point, the way a player does.
  void saveAtGate(const std::string& key) {
    // The trigger opens the save menu first, and a step passes before the slot is looked up and
    // saved.
    auto* gate = world.scene().find("Checkpoints/Save Point Gate")->getComponent<SaveTrigger>();
    gate->OpenSaveUIFromTrigger();
    world.step();
    SaveSlotsHelper* s = slot(key);
    ASSERT_NE(s, nullptr);
    s->SaveSlot();
  }

  eng::TestWorld world;
  std::unique_ptr<eng::Prefs> previous;
};

TEST_F(SaveSlots, AFreshStartSavesAndTheNextStartRestoresThePlayerAndReplaysTheResumeEvents) {
  open();
  EXPECT_FALSE(saver().resumePending()) << "no slot: a new game";
  ASSERT_NE(world.scene().find("Checkpoints/Gate Barrier"), nullptr);

  // Values a new game would not show by chance, at a spot inside the gate's save point, so that
  // the restart can replay that point's events.
  player().transform().setPosition({5, 0, -16});
  player().Health.currentHealth = 37;
  pistol().shooterProperties.currentAmmo = 4;
  pistol().shooterProperties.totalAmmo = 50;
  saveAtGate("Slot2");
  ASSERT_NE(SaveUIController::Instance.get(), nullptr);
  EXPECT_TRUE(SaveUIController::Instance->isOpen);
  EXPECT_FLOAT_EQ(eng::time().scale(), SaveUIController::kPausedTimeScale) << "the world crawls while the menu is open";
  EXPECT_EQ(eng::prefs().getString("LastSavedKey"), "Slot2");
  EXPECT_EQ(eng::prefs().getString("Slot2_LoadedScene"), "Checkpoints");
  EXPECT_EQ(eng::prefs().getString("Slot2_ProgressMsg"), "At the gate");
  // Searches the raw JSON, so the match also depends on there being no space after the colon.
  EXPECT_NE(eng::prefs().getString("Slot2").find("\"PlayerCurrentHealth\":37"), std::string::npos) << eng::prefs().getString("Slot2");
  EXPECT_EQ(slot("Slot2")->ProgressText->text, "At the gate");
  SaveUIController::Instance->CloseGameplayUI();
  EXPECT_EQ(eng::time().scale(), 1);

  // Start again: the saver restores the slot that LastSavedKey names.
  open();
  EXPECT_EQ(player().Health.currentHealth, 37);
  const eng::Vec3 p = player().transform().position();
  // The restored player has already lived through a second of play, so his position may drift by
  // up to 0.3.
  EXPECT_NEAR(p.x, 5, 0.3);
  EXPECT_NEAR(p.z, -16, 0.3);
  EXPECT_EQ(pistol().shooterProperties.currentAmmo, 4);
  EXPECT_EQ(pistol().shooterProperties.totalAmmo, 50);
  EXPECT_FALSE(saver().resumePending()) << "standing in the gate's point replayed its events";
  // The barrier was there on the first start, so its absence now shows that the resume events
  // really ran.
  EXPECT_EQ(world.scene().find("Checkpoints/Gate Barrier"), nullptr) << "the resume event opened the barrier";
  EXPECT_TRUE(world.log().contains("Data Retrieved from Key : Slot2"));
}

TEST_F(SaveSlots, SlotsThatCannotBeRestoredAndSavesOfADeadPlayerChangeNothing) {
  struct Case {
    const char* text;
    const char* scene;
  };
  // The first text breaks off in the middle of a key but names the right scene; the second is
  // whole but belongs to another scene. Each case thus has a single reason to be refused.
  const Case cases[] = {{R"({"SlotKey": "Slot1", "PlayerCurr)", "Checkpoints"},
                        {R"({"SlotKey": "Slot1", "PlayerCurrentHealth": 5})", "MilitaryMobile 1"}};
  for (const Case& c : cases) {
    eng::prefs().setString("LastSavedKey", "Slot1");
    eng::prefs().setString("Slot1", c.text);
    eng::prefs().setString("Slot1_LoadedScene", c.scene);
    open();
    EXPECT_FALSE(saver().resumePending()) << c.text;
    EXPECT_NE(player().Health.currentHealth, 5) << c.text;
  }
  // Taken after the loop, so this is the second case's text. A refused save must return false and
  // leave it exactly as it was.
  const std::string before = eng::prefs().getString("Slot1");
  player().Health.currentHealth = 0;
  EXPECT_FALSE(saver().SavePlayerData("Slot1"));
  EXPECT_EQ(eng::prefs().getString("Slot1"), before);
}

TEST_F(SaveSlots, PauseCrawlsAndTheMainMenuForgetsTheSlotToResume) {
  open();
  // Set after open(), so nothing is resumed from it; the test only asks whether the way to the
  // main menu removes the key.
  eng::prefs().setString("LastSavedKey", "Slot3");
  SaveUIController& menu = *SaveUIController::Instance.get();
  menu.OpenPauseMenuUI();
  EXPECT_FLOAT_EQ(eng::time().scale(), SaveUIController::kPausedTimeScale);
  EXPECT_FALSE(menu.VantorFPSUI->activeSelf());
  std::vector<std::string> loads;
  // Stands in for the scene files: the loader notes the name and reports success without building
  // anything, so the test needs no menu content.
  eng::SceneManager::get().setSource({[](std::string_view) { return std::string(); },
                                      [&](eng::Scene&, std::string_view name) {
                                        loads.emplace_back(name);
                                        return eng::LoadResult{true, {}};
                                      }});
  menu.OnClick_MainMenu();
  world.step(5);
  EXPECT_FALSE(eng::prefs().hasKey("LastSavedKey"));
  EXPECT_EQ(eng::time().scale(), 1);
  // Comparing the whole list also catches a second load of the menu or a load of some other scene.
  EXPECT_EQ(loads, std::vector<std::string>{"Main Menu"});
}

}  // namespace
