// The cutscene chain: timings, captions, the skip and the bonus rule; what the cutscene cameras draw.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/anim/PathMover.h"
#include "engine/data/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "level/CutSceneGlue.h"
#include "level/Headshot.h"
#include "level/LevelScript.h"
#include "menus/LevelButtonScript.h"

namespace leveltest {
namespace {

class CutScenes : public LevelFixture {
 protected:
  // Builds a layout with one cutscene per entry in durations, captioned by index, and starts it.
  // Call build() first, since the layout needs its controller. An empty list gives a parent with
  // no children, which is the case of a level without cutscenes.
  LevelScript& chain(GameControllerScript& gc, std::vector<float> durations) {
    auto& layout = world.scene().createInactive("Layout");
    auto& ls = layout.addComponent<LevelScript>();
    ls.GCS.reset(&gc);
    auto& parent = world.scene().create("CutScenes", &layout.transform());
    ls.CutScenesParent.reset(&parent.transform());
    for (std::size_t i = 0; i < durations.size(); ++i) {
      // Each cutscene starts inactive, so that switching on the layout does not play them all at
      // once and LevelScript decides whose turn it is.
      auto& cut = world.scene().createInactive("Cut " + std::to_string(i), &parent.transform());
      auto& cs = cut.addComponent<CutSceneScript>();
      cs.CutSceneDuration = durations[i];
      cs.Description = "Caption " + std::to_string(i);
    }
    gc.OnCutSceneEndEvents.addListener([this] { ++finished; });
    // Activated last, when the controller, the parent, the cutscenes and the listener are all in
    // place.
    layout.setActive(true);
    return ls;
  }
  // Goes through the static instance, so it works only after build().
  std::string caption() { return GameControllerScript::instance->UIC->CutSceneText->text; }
  int finished = 0;
};

TEST_F(CutScenes, ThreeCutscenesFinishAfterTheirDurationsWithCaptionsInTurn) {
  auto& gc = build(0, 1);
  chain(gc, {4, 6, 2});
  // The short first step moves every later check just past a boundary: the captions change at 4
  // and 10 seconds and the end comes at 12, while the checks fall at about 4.02, 10.02 and 12.02.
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
  // The whole chain would last 4 + 6 + 2 = 12 seconds, so twenty more would reveal a cutscene
  // still playing or a second report of the end.
  world.run(20.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ls.currentCutScene, 1);
}

TEST_F(CutScenes, SkippingTheLastReportsTheEndAgainWhenItsTimeIsUp) {
  auto& gc = build(0, 1);
  auto& ls = chain(gc, {1, 2});
  // At 1.5 seconds the first cutscene is over and the second has run for half a second. The skip
  // reports the end once; the second cutscene's own time is up at 3 seconds, inside the next run,
  // and brings the count to 2.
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
  // Longer than both cutscenes together, so a chain that did play would have changed the caption
  // and reported its end.
  world.run(5.0);
  EXPECT_EQ(caption(), "Caption 0");
  EXPECT_EQ(finished, 0);
}

TEST_F(CutScenes, ACutsceneEnabledAgainRunsItsEventsButNotItsExtraEventsAgain) {
  auto& cut = world.scene().createInactive("Lone cutscene");
  auto& cs = cut.addComponent<CutSceneScript>();
  // Far longer than the one second of each round, so the end events counted below come from
  // switching the object off, not from the time running out.
  cs.CutSceneDuration = 10;
  int starts = 0, ends = 0, extras = 0;
  cs.OnCutSceneStartEvents.addListener([&] { ++starts; });
  cs.OnCutSceneEndEvents.addListener([&] { ++ends; });
  // Due after half a second, so each one-second round passes its moment. Only the first round may
  // raise the count.
  cs.ExtraEvents.push_back({"Scream", 0.5f, {}});
  cs.ExtraEvents.back().DoThis.addListener([&] { ++extras; });
  for (int round = 1; round <= 2; ++round) {
    cut.setActive(true);
    world.run(1.0);
    cut.setActive(false);
    EXPECT_EQ(starts, round);
    EXPECT_EQ(ends, round);
    EXPECT_EQ(extras, 1) << "round " << round;
  }
  EXPECT_TRUE(world.log().contains("Scream here"));
}

TEST(CutSceneGlue, OnlyTheNamedZombieIsStoppedAndShakesTheCamera) {
  eng::TestWorld w;
  auto& cam = w.scene().create("Cutscene Camera");
  auto& shake = cam.addComponent<camershakeEffect>();
  // Off at the start, so finding it enabled later can only be the detector's doing.
  shake.setEnabled(false);
  auto& detector = w.scene().create("Detector").addComponent<detectzombiecutscene>();
  detector.Zombiename = "Cutscene Zombie";
  detector.cam.reset(&cam);
  auto zombie = [&](const char* name) -> eng::SceneObject& {
    auto& z = w.scene().create(name);
    z.addComponent<eng::PathMover>();
    z.addComponent<eng::BoxCollider>();
    return z;
  };
  // The name differs from the wanted one only by its suffix, which shows that a matching beginning
  // is not enough.
  eng::SceneObject& clone = zombie("Cutscene Zombie(Clone)");
  detector.onTriggerEnter(*clone.getComponent<eng::BoxCollider>());
  // Longer than the delay measured for the named zombie below, so the shake is absent and not
  // merely late.
  w.run(1.5);
  EXPECT_TRUE(clone.getComponent<eng::PathMover>()->moving());
  EXPECT_FALSE(shake.enabled());

  eng::SceneObject& named = zombie("Cutscene Zombie");
  detector.onTriggerEnter(*named.getComponent<eng::BoxCollider>());
  EXPECT_FALSE(named.getComponent<eng::PathMover>()->moving());
  // The two runs bracket the delay: still off 0.9 seconds after the zombie enters, on by 1.1.
  w.run(0.9);
  EXPECT_FALSE(shake.enabled());
  w.run(0.2);
  EXPECT_TRUE(shake.enabled());
}

TEST(HeadshotText, WithoutATargetItSaysSoAndStillGoes) {
  eng::TestWorld w;
  auto& text = w.scene().createInactive("Headshot text");
  text.addComponent<Headshot>();
  text.setActive(true);
  w.run(1.0);
  EXPECT_TRUE(w.log().contains("no object tagged \"target\""));
  w.run(1.1);
  EXPECT_EQ(w.scene().find("Headshot text"), nullptr) << "removed after two seconds";
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// The cutscene cameras of the layouts see the world as the player's camera does: the minimap's
// icons (flat markers over every enemy and the walls) and the held weapon are not theirs to draw.
TEST(CutSceneCameras, SeeNeitherTheMinimapsIconsNorTheHeldWeapon) {
  eng::TestWorld world;
  const eng::LayerMask hidden = eng::project().mask({"MinimapIcon", "Weapon"});
  // With an empty mask every camera check below would pass without testing anything.
  ASSERT_NE(hidden, 0u);
  for (const char* layout : {"LayoutParadePatrol", "LayoutWallHorde"}) {
    eng::SceneObject* t = world.scene().templateObject(layout);
    ASSERT_NE(t, nullptr) << layout;
    eng::CloneOptions placed;
    // Placed inactive so that the layout's scripts do not start; the camera search therefore has
    // to include inactive objects.
    placed.inactive = true;
    const auto cameras = world.scene().clone(*t, placed).getComponentsInChildren<eng::Camera>(true);
    // Guards the loop below, which would pass silently over an empty list.
    ASSERT_FALSE(cameras.empty()) << layout;
    for (const eng::Camera* c : cameras) EXPECT_EQ(c->cullingMask & hidden, 0u) << layout << "/" << c->object().name;
  }
}

}  // namespace
}  // namespace leveltest
