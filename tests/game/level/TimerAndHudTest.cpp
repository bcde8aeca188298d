// The bonus clock, the camera shake and the game-over fade.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "level/GameOver.h"
#include "level/Headshot.h"
#include "level/Timer.h"

namespace leveltest {
namespace {

// Checks timing rules by driving a test world through a chosen number of frames and then reading
// component fields, the prefs and the log. The Timer tests with a world run on the controller that
// the shared fixture builds, while the shake and game-over tests each make a bare world with just
// the objects they need. Time scale is process-wide, so a test that freezes it must do so before
// the frames it wants frozen.
TEST(TimerClock, ShowsOneSecondMoreSoTheLastSecondReadsOne) {
  struct Case {
    float left;
    const char* text;
  };
  for (const Case& c : {Case{65.4f, "Time: 01:06"}, Case{0.3f, "Time: 00:01"}, Case{10, "Time: 00:11"},
                        Case{59.0f, "Time: 01:00"}, Case{0, "Time: 00:01"}})
    EXPECT_EQ(Timer::clockText(c.left), c.text) << c.left;
}

TEST_F(LevelFixture, TheBonusRoundShowsItsBarInPlaceOfTheLevelPanelsCounter) {
  auto& gc = build(0, 2, 7, 0);
  auto& bar = world.scene().createInactive("Bonus HUD");
  auto& counter = world.scene().create("ZombieCount");
  auto& t = gc.object().addComponent<Timer>();
  t.othersobjects = {bar.ref()};
  t.hiddenobjects = {counter.ref()};
  world.step(2);
  EXPECT_TRUE(bar.activeSelf());
  EXPECT_FALSE(counter.activeSelf()) << "one counter of the kills on screen";
}

TEST_F(LevelFixture, BonusClockEndsAfterItsTimeWithZeroKillsAndStopsWhilePaused) {
  auto& gc = build(0, 2, 7, 0);
  auto& t = gc.object().addComponent<Timer>();
  t.killedcount.reset(&gc);
  t.timerIsRunning = true;
  eng::time().setScale(0);
  // Twenty seconds is twice the ten on the clock, so a clock that ignored the time scale would
  // have run out here.
  world.run(20.0);
  EXPECT_FLOAT_EQ(t.timeRemaining, 10);
  eng::time().setScale(1);
  // 9.9 and then 0.2 seconds put the end between 9.9 and 10.1 seconds of unfrozen time.
  world.run(9.9);
  EXPECT_FALSE(world.log().contains("Time has run out!"));
  world.run(0.2);
  EXPECT_TRUE(world.log().contains("Time has run out!"));
  EXPECT_EQ(prefInt("Env0LevelCleared"), 1);
  EXPECT_EQ(prefInt("TotalPrice"), 10);
  world.run(1.0);
  EXPECT_EQ(eng::time().scale(), 0.0f);
}

TEST(CameraShake, HalfSecondAtDecreaseTwoLastsAQuarterAndReturnsExactly) {
  eng::TestWorld w;
  auto& cam = w.scene().create("Camera");
  cam.transform().setLocalPosition({1, 2, 3});
  auto& shake = cam.addComponent<camershakeEffect>();
  shake.shakeDuration = 0.5f;
  shake.decreaseFactor = 2;
  shake.setEnabled(false);
  shake.setEnabled(true);  // designers start a shake by enabling it
  // Twelve frames of 0.02 s at decrease factor 2 use up 0.48 of the 0.5. Two more would make it
  // 0.56, so the shake ends within those two frames and its duration is held at 0, not below.
  w.step(12, 0.02);
  EXPECT_GT(shake.shakeDuration, 0);
  w.step(2, 0.02);
  EXPECT_EQ(shake.shakeDuration, 0);
  EXPECT_EQ(cam.transform().localPosition(), eng::Vec3(1, 2, 3));
}

TEST(GameOverFade, HalfSecondFramesStopAtHalfOpacity) {
  eng::TestWorld w;
  auto& panel = w.scene().create("GameOver");
  auto& group = panel.addComponent<eng::CanvasGroup>();
  auto& go = w.scene().create("GameOverScreen").addComponent<GameOver>();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(group.alpha, 0);
  go.EnableGameOver();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(group.alpha, 0) << "the first step lerps with factor 0";
  // The fade ends without forcing alpha to 1: steps this coarse leave it at 0.5 with the routine
  // finished.
  w.step(3, 0.5);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_FALSE(go.isRunning("ShowGameOverUI"));
}

TEST(GameOverFade, RestartPromptAppearsAfterItsDelay) {
  eng::TestWorld w;
  auto& panel = w.scene().create("GameOver");
  panel.addComponent<eng::CanvasGroup>();
  // The prompt is a child of the panel, so it shows on screen only when both are active.
  auto& prompt = w.scene().create("RestartText", &panel.transform());
  auto& go = w.scene().create("GameOverScreen").addComponent<GameOver>();
  go.EnableGameOver();
  EXPECT_FALSE(prompt.activeSelf()) << "hidden while the panel fades in";
  w.run(3.9);
  EXPECT_FALSE(prompt.activeSelf());
  EXPECT_FALSE(go.canRestart);
  w.run(0.2);
  EXPECT_TRUE(prompt.activeInHierarchy());
  EXPECT_TRUE(go.canRestart);
}

TEST(GameOverFade, FrozenTimeKeepsApproachingWithoutFinishing) {
  eng::TestWorld w;
  auto& panel = w.scene().create("GameOver");
  auto& group = panel.addComponent<eng::CanvasGroup>();
  auto& go = w.scene().create("GameOverScreen").addComponent<GameOver>();
  eng::time().setScale(0);
  w.step(1, 0.1);  // the pause began in an earlier frame: this frame's delta is 0
  go.EnableGameOver();
  w.step(200, 0.02);
  EXPECT_TRUE(go.isRunning("ShowGameOverUI"));
  EXPECT_FALSE(go.canRestart);
  EXPECT_EQ(group.alpha, 0) << "t stays 0 while time is frozen";
}

}  // namespace
}  // namespace leveltest
