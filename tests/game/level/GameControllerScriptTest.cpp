// The level controller: which layout and how many enemies each case switches on, the counting,
// and the one payout of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "LevelFixture.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/SceneManager.h"
#include "level/GameOver.h"
#include "level/Timer.h"
#include "menus/GunSelection.h"
#include "menus/LevelButtonScript.h"
#include "menus/MainMenuControllerScript.h"

namespace leveltest {
namespace {

// One row of the table: the inputs to build() and the layout and random enemy range they must lead
// to. The text in what serves as both failure message and test name.
struct LevelCase {
  const char* what;
  int env, level, bonus;
  bool area51, streets;
  int expectedLayoutEnv, expectedLayout;  // -1: none
  int minRandom, maxRandom;               // random enemies switched on from the pool
};

class LevelCases : public LevelFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelCases, SwitchOnTheRightLayoutAndEnemyCount) {
  const LevelCase c = GetParam();
  LevelButtonScript::bonusLvlInt = c.bonus;
  // Thirty-one layouts give the indices 0 to 30, so the row that expects layout 30 has one to
  // switch on.
  auto& gc = build(c.env, c.level, 31, 2, 25, c.area51, c.streets);
  // Checks each layout of both environments, so a second layout left on fails as surely as a
  // missing one.
  for (int e = 0; e < 2; ++e) {
    eng::Transform* levels = environments[static_cast<std::size_t>(e)]->transform().find("Levels");
    for (int l = 0; l < levels->childCount(); ++l) {
      const bool on = levels->child(l)->object().activeSelf();
      EXPECT_EQ(on, e == c.expectedLayoutEnv && l == c.expectedLayout) << c.what << ": env " << e << " layout " << l;
    }
  }
  // Counts only enemies drawn from the pool; those placed in the layout are not part of the range.
  const int randomOn = static_cast<int>(gc.EnemiesSelected.size());
  EXPECT_GE(randomOn, c.minRandom) << c.what;
  EXPECT_LE(randomOn, c.maxRandom) << c.what;
  // Levels are numbered from 0 inside and from 1 on screen: level 4 shows as "Level: 5".
  EXPECT_EQ(levelText->text, "Level: " + std::to_string(c.level + 1));
}

// The last four numbers of a row are the expected environment, the layout, and the least and
// greatest random count. The first environment's rows expect layout 4, 5, 6 or 30 depending on
// level and flag, while the second environment's rows all expect layout 0 of the first entry and
// differ only in the count. Where the draw is random a range is given, such as 7 to 9 for level 7.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelCases,
    ::testing::Values(LevelCase{"first env, fixed level 4", 0, 4, 0, true, false, 0, 4, 0, 0},
                      LevelCase{"first env, random level 7", 0, 7, 0, true, false, 0, 5, 7, 9},
                      LevelCase{"first env, level 20 capped at 15", 0, 22, 0, true, false, 0, 5, 15, 21},
                      LevelCase{"first env, level 30 without the bonus flag is fixed", 0, 30, 0, true, false, 0, 30, 0, 0},
                      LevelCase{"first env, level 30 bonus", 0, 30, 1, true, false, 0, 6, 0, 0},
                      LevelCase{"second env, level 3 gives n = 5", 1, 3, 0, false, true, 0, 0, 5, 6},
                      LevelCase{"second env, level 4 stays 4", 1, 4, 0, false, true, 0, 0, 4, 5},
                      LevelCase{"second env, level 0 gives exactly 2", 1, 0, 0, false, true, 0, 0, 2, 2},
                      LevelCase{"second env never plays a bonus level", 1, 20, 1, false, true, 0, 0, 15, 21}),
    [](const ::testing::TestParamInfo<LevelCase>& info) {
      // Test names may hold only letters, digits and underscores, so each other character is
      // replaced: "first env, fixed level 4" becomes "first_env__fixed_level_4". Two rows must not
      // end up with the same name.
      std::string name;
      // The cast matters because std::isalnum is undefined for negative values, which a plain char
      // can hold.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(LevelFixture, PoolCapLeavesOneEnemyOut) {
  auto& gc = build(0, 9, 7, 2, 6);
  EXPECT_EQ(gc.EnemiesSelected.size(), 5u);
  // Counts the pool objects that are really switched on, so the list of chosen enemies and the
  // scene are shown to agree.
  int active = 0;
  for (auto& z : gc.ZombiesAvailable) active += z->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 5);
  EXPECT_EQ(world.log().count("not more than the"), 1) << "a pool too small for the draw says so once";
}

TEST_F(LevelFixture, EmptyPoolsAreReportedAndTheLevelKeepsRunning) {
  auto& gc = build(0, 9, 7, 2, 0);  // a random level with nothing in the pool
  EXPECT_TRUE(gc.EnemiesSelected.empty());
  EXPECT_TRUE(world.log().contains("ZombiesAvailable is empty"));
  EXPECT_EQ(gc.TotalEnemies, 2) << "the shared layout's own enemies still count";
  gc.spawnZombiesCont();  // bonus spawning with no templates and no points
  world.run(5.0);
  EXPECT_EQ(world.log().count("no bonus zombie spawned"), 1);
  killAll();
  // Just past the four seconds between the last kill and the win.
  world.run(4.1);
  EXPECT_EQ(gc.ending(), GameControllerScript::Ending::Won);
}

TEST_F(LevelFixture, EnemiesCountWhenTheyWakeAndTheCounterShowsKills) {
  auto& gc = build(0, 2, 7, 3);
  EXPECT_EQ(gc.TotalEnemies, 3);
  world.run(2.0);
  EXPECT_EQ(zombieText->text, "Zombies: 0 / 3");
  EXPECT_EQ(CountedEnemy::InScene(world.scene()).size(), 3u);
  TestEnemy* first = liveEnemies()[0];
  first->kill();
  // Repeats the death report of an enemy already counted; the text must stay at 1 of 3.
  first->reportAgain();
  EXPECT_EQ(zombieText->text, "Zombies: 1 / 3");
  // The dead one leaves the live list; an inactive or destroyed one is not listed either.
  std::vector<CountedEnemy*> live = CountedEnemy::InScene(world.scene());
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(std::count(live.begin(), live.end(), first), 0);
  live[0]->enemyObject().setActive(false);
  world.scene().destroy(live[1]->enemyObject());
  world.step(1, 0.02);
  EXPECT_TRUE(CountedEnemy::InScene(world.scene()).empty());
  // Nobody is left on the live list, yet the total stays 3: it counts enemies that woke, not those
  // still present.
  EXPECT_EQ(gc.TotalEnemies, 3);
}

TEST_F(LevelFixture, WinPaysOneLevelAndTenCoinsOnceEvenWithLateDeaths) {
  auto& gc = build(1, 2, 7, 2, 25, true, false);
  killAll();
  // Stops just short of the four-second win delay, so nothing may be saved yet. The 0.2 seconds
  // run below cross it.
  world.run(3.9);
  EXPECT_EQ(prefInt("Env1LevelCleared"), 0);
  // A late enemy wakes and dies during the win delay: it must not schedule a second win.
  auto& late = world.scene().create("Late");
  late.addComponent<TestEnemy>().kill();
  // A death reported during the win delay must not turn the level into a loss when no new enemy
  // has come to stay.
  gc.OnPlayerDeath();
  world.run(0.2);
  EXPECT_EQ(prefInt("Env1LevelCleared"), 1);
  EXPECT_EQ(prefInt("Env0LevelCleared"), 0);
  EXPECT_EQ(prefInt("TotalPrice"), 10);
  world.run(1.0);
  EXPECT_EQ(eng::time().scale(), 0.0f);
  // The finished level has stopped time. Without starting it again a second payout still waiting
  // could never fall due, and the checks after the ten seconds would prove nothing.
  eng::time().setScale(1);
  world.run(10.0);
  EXPECT_EQ(prefInt("Env1LevelCleared"), 1);
  EXPECT_EQ(prefInt("TotalPrice"), 10);
  EXPECT_EQ(gc.ending(), GameControllerScript::Ending::Won);
}

TEST_F(LevelFixture, LossChangesNoSavedKeyAndIsRecordedOnce) {
  auto& gc = build(0, 1);
  // The game-over screen reports the loss at the death, the loss sequence 2.5 s later.
  auto& over = world.scene().create("GameOverScreen").addComponent<GameOver>();
  over.EnableGameOver();
  gc.OnPlayerDeath();
  // The failure line is due between 1.4 and 1.6 seconds after the death. The further second brings
  // the clock to about 2.6, by which time the sequence has stopped time.
  world.run(1.4);
  EXPECT_FALSE(world.log().contains("level failed checkffff"));
  world.run(0.2);
  EXPECT_TRUE(world.log().contains("level failed checkffff"));
  world.run(1.0);
  EXPECT_EQ(eng::time().scale(), 0.0f);
  EXPECT_EQ(prefInt("Env0LevelCleared"), 0);
  EXPECT_EQ(prefInt("TotalPrice"), 0);
  EXPECT_EQ(std::count(eng::analytics::events().begin(), eng::analytics::events().end(), "env1_lvl_0_lose"), 1);
}

TEST_F(LevelFixture, MissingLayoutIsReportedAndTheLevelKeepsRunning) {
  // Two layouts exist, with indices 0 and 1, while level 3 asks for layout 3.
  build(0, 3, 2);
  EXPECT_TRUE(world.log().contains("has no level layout 3"));
  // Has no check after it: getting through three seconds without a crash is the result.
  world.run(3.0);
}

TEST_F(LevelFixture, DeathWhileAWinWaitsForANewWaveEndsInTheLoss) {
  auto& gc = build(0, 2, 7, 2);
  killAll();
  world.run(1.0);
  gc.OnPlayerDeath();  // the win is pending: the death waits to see whether it stands
  world.run(1.0);
  world.scene().create("Next wave").addComponent<TestEnemy>();  // wakes: the win is off
  world.run(2.1);
  EXPECT_EQ(gc.ending(), GameControllerScript::Ending::LossPending);
  world.run(1.5);
  EXPECT_TRUE(world.log().contains("level failed checkffff"));
  world.run(1.0);
  EXPECT_EQ(gc.ending(), GameControllerScript::Ending::Lost);
  EXPECT_EQ(eng::time().scale(), 0.0f);
  EXPECT_EQ(prefInt("Env0LevelCleared"), 0);
  EXPECT_EQ(prefInt("TotalPrice"), 0);
}

TEST_F(LevelFixture, BonusClockStopsWhenThePlayerDies) {
  LevelButtonScript::bonusLvlInt = 1;
  // No enemies in the layouts, so no kill can end the level and only the clock or the player's
  // death is left to do it.
  auto& gc = build(0, 10, 7, 0);
  auto& t = gc.object().addComponent<Timer>();
  t.killedcount.reset(&gc);
  t.timeRemaining = 2;
  t.timerIsRunning = true;
  world.run(1.0);
  gc.OnPlayerDeath();
  world.run(2.0);  // the clock would have run out here
  EXPECT_FALSE(world.log().contains("Time has run out!"));
  // Time left on the clock shows that it was halted by the death and did not run down unnoticed.
  EXPECT_GT(t.timeRemaining, 0);
  EXPECT_EQ(gc.ending(), GameControllerScript::Ending::Lost);
  EXPECT_EQ(prefInt("Env0LevelCleared"), 0);
  EXPECT_EQ(prefInt("TotalPrice"), 0);
}

// Two endings compete: the clock runs out at 3 seconds, the kill's win is due at 4. The clock pays
// one level and ten coins, and the later one must add nothing.
TEST_F(LevelFixture, BonusClockAndLastKillPayOnce) {
  LevelButtonScript::bonusLvlInt = 1;
  auto& gc = build(0, 10, 7, 0);
  int winEvents = 0;
  gc.OnLevelCompleteEvents.addListener([&] { ++winEvents; });
  auto* timer = gc.object().getComponent<Timer>();
  ASSERT_EQ(timer, nullptr) << "the fixture adds no timer by default";
  auto& t = gc.object().addComponent<Timer>();
  t.timeRemaining = 3;
  t.timerIsRunning = true;
  auto& z = world.scene().create("Spawned");
  z.addComponent<TestEnemy>().kill();  // the only zombie dies: win pending in 4 s
  world.run(3.5);                      // the clock runs out first and pays
  EXPECT_TRUE(world.log().contains("Time has run out!"));
  EXPECT_EQ(prefInt("Env0LevelCleared"), 1);
  // Time stands still once the level has ended, so it is started again to carry the waiting win
  // past its due moment.
  eng::time().setScale(1);
  world.run(2.0);
  EXPECT_EQ(prefInt("Env0LevelCleared"), 1);
  EXPECT_EQ(prefInt("TotalPrice"), 10);
  EXPECT_EQ(winEvents, 0) << "the clock ended the level; the waiting win does not run as well";
  EXPECT_EQ(gc.ending(), GameControllerScript::Ending::Won);
}

// The scene loads the level's buttons ask for, recorded instead of carried out.
class LevelButtons : public LevelFixture {
 protected:
  // The first function notes each requested scene name and the second yields an empty result, so a
  // test can read loads while its own world stays in place.
  LevelButtons() {
    eng::SceneManager::get().setSource(
        {[this](std::string_view name) {
           loads.emplace_back(name);
           return std::string("recorded by the test");
         },
         [](eng::Scene&, std::string_view) { return eng::LoadResult{}; }});
  }
  // The scene manager is shared by the whole process and its source holds a pointer to this
  // fixture, so it has to be reset before the fixture is gone.
  ~LevelButtons() override { eng::SceneManager::get().reset(); }
  std::vector<std::string> loads;
};

TEST_F(LevelButtons, NextRaisesTheLevelAndSetsTheBonusFlagOnlyInTheFirstEnvironment) {
  // Level 9 appears once per environment, so those two rows differ only in where they are played:
  // both lead to level 10, but only the first environment sets the bonus flag. Level 40 leads to
  // 41, whose handling ALevelPastTheLastReturnsToTheMainMenu checks.
  const struct {
    const char* what;
    int env, level;
    bool area51;
    int nextLevel, bonus;
    const char* scene;
  } cases[] = {{"first env, level 9 leads to the bonus level", 0, 9, true, 10, 1, "MilitaryMobile 1"},
               {"first env, level 10 leads to a normal level", 0, 10, true, 11, 0, "MilitaryMobile 1"},
               {"second env, level 9 stays normal", 1, 9, false, 10, 0, "Night_scene"},
               {"first env, the last level leads past the end", 0, 40, true, 41, 0, "MilitaryMobile 1"}};
  for (const auto& c : cases) {
    // All cases share one test and one world, so the flag and level chosen by the previous case
    // must be cleared before the next build().
    resetLevelStatics();
    loads.clear();
    auto& gc = build(c.env, c.level, 7, 0, 25, c.area51, !c.area51);
    gc.OnClickNext();
    // The requested load is read only after a step has passed.
    world.step(1);
    EXPECT_EQ(MainMenuControllerScript::SelectedLevel, c.nextLevel) << c.what;
    EXPECT_EQ(LevelButtonScript::bonusLvlInt, c.bonus) << c.what;
    EXPECT_EQ(loads, std::vector<std::string>{c.scene}) << c.what;
    // Removed at once, so that the next case does not start with the previous controller still in
    // the scene.
    world.scene().destroyImmediate(gc.object());
  }
}

TEST_F(LevelButtons, RestartReplaysTheSameLevelAndMenuLeavesIt) {
  LevelButtonScript::bonusLvlInt = 1;
  auto& gc = build(0, 10, 7, 0);
  gc.OnClickRestart();
  world.step(1);
  EXPECT_EQ(loads, std::vector<std::string>{"MilitaryMobile 1"});
  EXPECT_EQ(MainMenuControllerScript::SelectedLevel, 10);
  EXPECT_EQ(LevelButtonScript::bonusLvlInt, 1);
  EXPECT_FALSE(GameControllerScript::mainmenuscenebool);
  gc.OnClickMenu();
  world.step(1);
  // Looks at the last entry only, because the restart above has left its own request in the list.
  EXPECT_EQ(loads.back(), "MainMenu");
  EXPECT_TRUE(GameControllerScript::mainmenuscenebool);
  EXPECT_TRUE(GunSelection::mainmenuscenebool) << "the menu opens on its level selection";

  gc.Area51 = false;  // a scene that is neither environment's does not reload
  loads.clear();
  gc.OnClickRestart();
  world.step(1);
  EXPECT_TRUE(loads.empty());
}

TEST_F(LevelButtons, ALevelPastTheLastReturnsToTheMainMenu) {
  // No button is pressed here: the controller itself asks for the menu when it starts with level
  // 41.
  build(0, 41, 7, 0);
  world.step(1);
  EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
  EXPECT_TRUE(GameControllerScript::mainmenuscenebool);
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

TEST_F(LevelFixture, LeavingTheScreenPausesALevelBeingPlayedOnly) {
  auto& gc = build(0, 2, 7, 2);
  int pauses = 0;
  gc.OnGamePauseEvents.addListener([&] { ++pauses; });
  world.run(0.5);
  GameControllerScript::PauseForBackground(world.scene());
  EXPECT_EQ(eng::time().scale(), 0);
  EXPECT_EQ(pauses, 1);
  // A second call while paused must not run the pause events again.
  GameControllerScript::PauseForBackground(world.scene());
  EXPECT_EQ(pauses, 1) << "already paused";
  gc.OnClickResume();
  // Makes sure time moves again, whatever the resume left, so that the kills below are followed by
  // half a second of play.
  eng::time().setScale(1);
  killAll();
  // Only half a second into the four-second win delay: the level already counts as ended although
  // nothing has been paid.
  world.run(0.5);
  GameControllerScript::PauseForBackground(world.scene());
  EXPECT_EQ(pauses, 1) << "the level has ended";
}

// The controller a scene's enemies report to: the running one while it is active there, else the
// one controller the scene holds, else the first of several in hierarchy order.
TEST_F(LevelFixture, ForSceneFindsTheSceneControllerWhetherOrNotItIsTheRunningOne) {
  eng::Scene& s = world.scene();
  EXPECT_EQ(GameControllerScript::ForScene(s), nullptr);
  auto& first = s.create("First").addComponent<GameControllerScript>();
  // Created after First, so it is the one that has become the running controller.
  auto& second = s.create("Second").addComponent<GameControllerScript>();
  EXPECT_EQ(GameControllerScript::ForScene(s), &second) << "the running one";
  second.object().setActive(false);
  EXPECT_EQ(GameControllerScript::ForScene(s), &first) << "the only active one";
  second.object().setActive(true);
  auto& third = s.create("Third").addComponent<GameControllerScript>();
  auto& fourth = s.create("Fourth").addComponent<GameControllerScript>();
  // The controller created last is switched off, so no active running one settles the answer and
  // the hierarchy has to.
  fourth.object().setActive(false);
  // Moving First and Third under Second makes the hierarchy order Second, First, Third, while
  // First is still the oldest. The two orders now give different answers.
  first.transform().setParent(&second.transform());
  third.transform().setParent(&second.transform());
  EXPECT_EQ(GameControllerScript::ForScene(s), &second) << "the first of three in hierarchy order, not in creation order";
  third.object().setActive(false);
  // Destroys the component and not its object, so First, a child of that object, lives on. The
  // check follows without a step, while the destruction may still be pending.
  s.destroy(second);
  EXPECT_EQ(GameControllerScript::ForScene(s), &first) << "one being destroyed is passed over";
}

}  // namespace
}  // namespace leveltest
