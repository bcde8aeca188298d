// A recording of frames reads back to the same states, and a replay gives the same readings.
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecord.h"
#include "engine/input/InputRecorder.h"

using eng::Key;

namespace {

// Injects the changes of one frame and has to run before that frame is stepped. State carries over
// between calls: W pressed at 0 stays down until 2. Callers run five frames, so frame 4 injects
// nothing and covers a recording where only held state goes on.
void playScript(eng::Input& in, int frame) {
  switch (frame) {
    case 0:
      in.setKey(Key::W, true);
      in.setMousePosition({640.25f, 360});
      in.setPadAxis(eng::PadAxis::RightX, -0.7f);
      break;
    case 1:
      in.addMouseDelta({0.1f, -3});
      in.touchDown(0, {10, 20});
      // One third has no exact decimal form, so the text must carry enough digits to restore the
      // very same float.
      in.setAxis("Mouse X", 1.0f / 3.0f);
      break;
    case 2:
      in.setKey(Key::W, false);
      in.touchMove(0, {15, 25});
      in.setButton("Fire", true);
      in.addScroll(-1);
      break;
    case 3:
      in.touchUp(0);
      in.clearOverride("Mouse X");
      in.setPadButton(eng::PadButton::Start, true);
      break;
  }
}

TEST_F(InputTest, RecordingReadsBackFrameForFrame) {
  eng::InputRecorder rec;
  std::vector<eng::InputState> states;
  for (int f = 0; f < 5; ++f) {
    playScript(in, f);
    frame();
    // Capture comes after the frame, because the frame is what commits the injected input to the
    // state.
    rec.capture(in.state());
    states.push_back(in.state());
  }
  eng::InputRecord back;
  std::string error;
  ASSERT_TRUE(eng::InputRecord::fromText(rec.text(), back, &error)) << error;
  ASSERT_EQ(back.frames.size(), states.size());
  // States are compared whole and exactly, so a field lost or rounded in the text fails at the
  // frame where it happened.
  for (std::size_t i = 0; i < states.size(); ++i) EXPECT_TRUE(back.frames[i] == states[i]) << "frame " << i;
  EXPECT_EQ(back.toText(), rec.text());
}

TEST_F(InputTest, ReplayGivesTheSameReadings) {
  eng::InputRecorder rec;
  std::vector<float> mouseX;
  std::vector<int> touches;
  for (int f = 0; f < 5; ++f) {
    playScript(in, f);
    frame();
    rec.capture(in.state());
    mouseX.push_back(in.axis("Mouse X"));
    touches.push_back(in.touchCount());
  }
  // Clears what the script left held, such as the forced Fire, so that the readings below can come
  // only from the replay.
  in.reset();
  eng::InputRecord record;
  ASSERT_TRUE(eng::InputRecord::fromText(rec.text(), record));
  eng::InputPlayer player(record);
  auto* system = world.engine().system<eng::InputSystem>();
  system->setPlayer(&player);
  for (int f = 0; f < 5; ++f) {
    frame();
    EXPECT_EQ(in.axis("Mouse X"), mouseX[f]) << "frame " << f;
    EXPECT_EQ(in.touchCount(), touches[f]) << "frame " << f;
  }
  // Five recorded frames have been played, so the player is done while Fire, forced in frame 2 and
  // never released by the script, is still held.
  EXPECT_TRUE(player.finished());
  frame();  // the end of the replay lets go of everything
  EXPECT_FALSE(in.button("Fire"));
}

TEST(InputRecordText, BadLineIsNamed) {
  eng::InputRecord r;
  std::string error;
  EXPECT_FALSE(eng::InputRecord::fromText("zedline-input 1\nk+W\nk+Nope\n", r, &error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  EXPECT_FALSE(eng::InputRecord::fromText("something else\n", r, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  // The quoted name is never closed.
  EXPECT_FALSE(eng::InputRecord::fromText("zedline-input 1\no \"Mouse X\n", r, &error));
}

TEST(InputRecordText, ValuesThatNoRunCouldRecordAreRefusedWithTheirLine) {
  // Infinities, NaN, values out of range and 1e39, which is beyond the largest float (about
  // 3.4e38). The last entry starts with valid fields, so a line must be refused for a bad value
  // anywhere in it.
  const char* lines[] = {"t 100000",  "t 1e30",      "t -0.5",    "t nan",      "s nan 720",      "s 1280 inf",
                         "s 1e30 720", "s 0 720",     "m inf 3",   "d 1 nan",    "f 1 1e30 4",     "w -inf",
                         "a0 nan",     "o \"Fire\" 1e30", "m 1e39 0", "t 0.02 s 1280 -720"};
  for (const char* bad : lines) {
    SCOPED_TRACE(bad);
    eng::InputRecord r;
    std::string error;
    EXPECT_FALSE(eng::InputRecord::fromText(std::string("zedline-input 1\nt 0.02 s 640 360\n") + bad + "\n", r, &error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  }
  eng::InputRecord r;
  // Limits are inclusive: 10 after t and 16384 and 1 after s pass, where 100000 and 0 were
  // refused. Negative and large values after m are fine.
  EXPECT_TRUE(eng::InputRecord::fromText("zedline-input 1\nt 10 s 16384 1\nm -5 20000 d -3.5 2 w 1\n", r)) << "the edges";
}

}  // namespace
