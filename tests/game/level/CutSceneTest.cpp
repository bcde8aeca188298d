// The cutscene chain: timings, captions, the skip and the bonus rule.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/LevelScript.h"
#include "menus/LevelButtonScript.h"

namespace leveltest {
namespace {

class CutScenes : public LevelFixture {
 protected:
  LevelScript& chain(GameControllerScript& gc, std::vector<float> durations) {
    auto& layout = world.scene().createInactive("Layout");
    auto& ls = layout.addComponent<LevelScript>();
    ls.GCS.reset(&gc);
    auto& parent = world.scene().create("CutScenes", &layout.transform());
    ls.CutScenesParent.reset(&parent.transform());
    for (std::size_t i = 0; i < durations.size(); ++i) {
      auto& cut = world.scene().createInactive("Cut " + std::to_string(i), &parent.transform());
      auto& cs = cut.addComponent<CutSceneScript>();
      cs.CutSceneDuration = durations[i];
      cs.Description = "Caption " + std::to_string(i);
    }
    gc.OnCutSceneEndEvents.addListener([this] { ++finished; });
    layout.setActive(true);
    return ls;
  }
  std::string caption() { return GameControllerScript::instance->UIC->CutSceneText->text; }
  int finished = 0;
};

TEST_F(CutScenes, ThreeCutscenesFinishAfterTheirDurationsWithCaptionsInTurn) {
  auto& gc = build(0, 1);
  chain(gc, {4, 6, 2});
  world.step(1, 0.02);  // start runs before the first frame
  EXPECT_EQ(caption(), "Caption 0");
  world.run(4.0);
  EXPECT_EQ(caption(), "Caption 1");
  world.run(6.0);
  EXPECT_EQ(caption(), "Caption 2");
  EXPECT_EQ(finished, 0);
  world.run(2.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(CutScenes, NoCutscenesFinishAtOnce) {
  auto& gc = build(0, 1);
  chain(gc, {});
  world.step(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(CutScenes, SkippingTheFirstEndsTheChainAndNothingElsePlays) {
  auto& gc = build(0, 1);
  auto& ls = chain(gc, {4, 6, 2});
  world.run(1.0);
  ls.cutssceneendd();
  EXPECT_EQ(finished, 1);
  world.run(20.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ls.currentCutScene, 1);
}

TEST_F(CutScenes, SkippingTheLastReportsTheEndAgainWhenItsTimeIsUp) {
  auto& gc = build(0, 1);
  auto& ls = chain(gc, {1, 2});
  world.run(1.5);
  ls.cutssceneendd();
  EXPECT_EQ(finished, 1);
  world.run(2.0);
  EXPECT_EQ(finished, 2);
}

TEST_F(CutScenes, BonusLevelShowsTheFirstCaptionAndPlaysNothing) {
  LevelButtonScript::bonusLvlInt = 1;
  auto& gc = build(0, 10);
  chain(gc, {1, 1});
  world.run(5.0);
  EXPECT_EQ(caption(), "Caption 0");
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace leveltest
