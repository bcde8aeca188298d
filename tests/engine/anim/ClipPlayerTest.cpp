// The clip player: play, cross-fade, queue, length and speed, and the pose it writes.
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/ClipPlayer.h"

namespace animtest {
namespace {

// "P1" and "P3" hold the player's own object 1 m or 3 m to the right of its rest position;
// "PShot" slides it from 0 to 2 m over half a second and ends.
void addPlayerClips() {
  auto& lib = eng::ClipLibrary::get();
  // Equal keys at both ends keep the offset constant, so x() depends on the blend weights alone:
  // P1 and P3 at half weight each give 0.5 * 1 + 0.5 * 3 = 2.
  lib.add(eng::ClipBuilder("P1", 1.0f, true).move(0, "", {1, 0, 0}).move(1, "", {1, 0, 0}).build());
  lib.add(eng::ClipBuilder("P3", 1.0f, true).move(0, "", {3, 0, 0}).move(1, "", {3, 0, 0}).build());
  lib.add(eng::ClipBuilder("PShot", 0.5f, false).move(0, "", {0, 0, 0}).move(0.5f, "", {2, 0, 0}).build());
}

class ClipPlayers : public AnimWorld {
 protected:
  ClipPlayers() {
    addPlayerClips();
    auto& o = world.scene().create("Weapon");
    // The rest height lies on an axis the clips leave at 0, so a pose that replaced the rest
    // position instead of adding to it would show up as y = 0.
    o.transform().setLocalPosition({0, 1, 0});
    player = &o.addComponent<eng::ClipPlayer>();
  }
  float x() const { return player->transform().localPosition().x; }
  eng::ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayers, CrossFadeBlendsOverItsDurationThenStopsTheOld) {
  player->play("P1");
  step(1, 0.25);
  ASSERT_FLOAT_EQ(x(), 1);
  player->crossFade("P3", 0.5f);
  struct Frame {
    float x;
    bool p1, p3;
  };
  // Each 0.25 s frame covers half of the 0.5 s fade: x is 2 with both clips playing, then 3 with
  // P1 stopped. The third frame checks that this state lasts.
  const Frame frames[] = {{2, true, true}, {3, false, true}, {3, false, true}};
  int n = 0;
  for (const Frame& f : frames) {
    step(1, 0.25);
    SCOPED_TRACE("frame " + std::to_string(++n));
    EXPECT_NEAR(x(), f.x, 1e-5);
    EXPECT_EQ(player->isPlaying("P1"), f.p1);
    EXPECT_EQ(player->isPlaying("P3"), f.p3);
  }
  EXPECT_FLOAT_EQ(player->transform().localPosition().y, 1) << "offsets are added to the rest pose";
}

TEST_F(ClipPlayers, AOneShotPlaysForItsLengthAndLeavesItsLastPose) {
  struct Case {
    const char* what;
    float speed;
    int framesPlaying;  // of 0.125 s
  };
  // Counts the frames after which the clip is still playing. At speed 1 it needs 0.5 / 0.125 = 4
  // frames and ends on the fourth; at speed 2 each frame covers 0.25 s of clip, so it ends on the
  // second.
  const Case cases[] = {{"normal speed", 1, 3}, {"double speed", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->stop();
    player->setSpeed("PShot", c.speed);
    EXPECT_FLOAT_EQ(player->length("PShot"), 0.5f) << "the length ignores the speed";
    player->play("PShot");
    for (int i = 0; i < c.framesPlaying; ++i) {
      step(1, 0.125);
      EXPECT_TRUE(player->isPlaying("PShot"));
    }
    step(1, 0.125);
    EXPECT_FALSE(player->isPlaying("PShot"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(x(), 2, 1e-5);
    step(2, 0.125);
    EXPECT_NEAR(x(), 2, 1e-5) << "nothing playing: the pose holds";
  }
}

TEST_F(ClipPlayers, PlayKeepsAPlayingClipsTimeRewindStartsItOver) {
  player->play("PShot");
  step(2, 0.125);
  // The clip is 0.25 s in at this point, and a second play() must leave that time alone; only
  // rewind() sets it back to 0.
  player->play("PShot");
  EXPECT_FLOAT_EQ(player->time("PShot"), 0.25f);
  player->rewind("PShot");
  EXPECT_FLOAT_EQ(player->time("PShot"), 0);
}

TEST_F(ClipPlayers, AQueuedClipStartsWhenThePlayingOneEnds) {
  player->play("PShot");
  player->playQueued("P3");
  // 0.375 s is short of PShot's 0.5 s, so the queued clip still waits.
  step(3, 0.125);
  EXPECT_FALSE(player->isPlaying("P3"));
  step(1, 0.125);  // PShot reaches its end
  EXPECT_TRUE(player->isPlaying("P3"));
  step(1, 0.125);
  EXPECT_NEAR(x(), 3, 1e-5);
}

TEST_F(ClipPlayers, UnknownClipsAreRefusedWithOneWarning) {
  EXPECT_FALSE(player->play("Nothing"));
  EXPECT_FALSE(player->crossFade("Nothing"));
  EXPECT_FLOAT_EQ(player->length("Nothing"), 0);
  EXPECT_EQ(world.log().count("no clip \"Nothing\""), 1);
  // P3 is still in the library, but a list that is not empty limits the player to the names in it.
  player->clips = {"P1"};
  EXPECT_FALSE(player->play("P3")) << "a player with a clip list plays only those";
  EXPECT_TRUE(player->play("P1"));
}

TEST_F(ClipPlayers, TheDefaultClipStartsWhenThePlayerIsEnabled) {
  // Created inactive so that the default clip can be set before the player is enabled; activating
  // the object is what starts it.
  auto& o = world.scene().createInactive("Bob");
  auto& p = o.addComponent<eng::ClipPlayer>();
  p.clip = "P1";
  EXPECT_FALSE(p.isPlaying());
  o.setActive(true);
  EXPECT_TRUE(p.isPlaying("P1"));
}

}  // namespace
}  // namespace animtest
