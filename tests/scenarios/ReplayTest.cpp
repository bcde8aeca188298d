// A replay reproduces its run whichever way it is shown: a tape played headless and in a window
// (offscreen driver) passes through the same world states, frame for frame, to the tape's end.
// The zedline executable runs as a child process; ZEDLINE_HASH_EVERY makes it print the world
// hash every few frames, so a failure shows where the two runs part.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kHashEvery = 50;

struct Played {
  int status = -1;
  std::string out;
  std::string err;
  /// "frame F hash: H" lines in order, then the closing "world hash: H".
  std::vector<std::string> hashes;
};

// A fresh folder per test for tapes, data folders and captured output.
class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zedline-replay-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string at(const std::string& name) const { return "'" + (dir_ / name).string() + "'"; }

  // Runs zedline (headless, or in an offscreen window) with its output in the folder.
  Played zedline(const std::string& args, bool window) const {
    const fs::path out = dir_ / ("out" + std::to_string(++runs_) + ".txt");
    const std::string cmd = "ALSOFT_DRIVERS=null ZEDLINE_HASH_EVERY=" + std::to_string(kHashEvery) +
                            (window ? " SDL_VIDEODRIVER=offscreen '" : " '") + ZEDLINE_EXE + "' " +
                            (window ? "" : "--headless ") + args + " > '" + out.string() + "' 2> '" + out.string() + ".err'";
    Played r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream f(out);
    r.out.assign(std::istreambuf_iterator<char>(f), {});
    std::ifstream e(out.string() + ".err");
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    static const std::regex hash(R"((frame [0-9]+ hash|world hash): [0-9a-f]{16})");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), hash); it != std::sregex_iterator(); ++it)
      r.hashes.push_back(it->str());
    return r;
  }

  fs::path dir_;
  mutable int runs_ = 0;
};

// Level 2 with nobody at the controls: the horde comes over the wall and kills the player, so the
// run holds the fight, the death camera and the level-failed panel.
const std::string kLevel = "--env 0 --level 2 --seed 1";

}  // namespace

// A tape made by hand at a small screen with long frames (half a second, longer than a window run
// lets a frame last): the player dies at about frame 375 and the tape goes on for 75 frames after
// that. Both replays tick those very frame times. The window is asked for another size; the
// replay still opens it at the tape's size (the UI layout is part of the world), and the headless
// replay gives its virtual screen that size too. Both run to the tape's end rather than stopping
// at the loss.
TEST_F(Replay, HandMadeTapePastTheLossMatchesHeadlessAndInAWindow) {
  constexpr int kFrames = 450;  // a multiple of kHashEvery
  {
    std::ofstream tape(dir_ / "hand.tape");
    tape << "zedline-input 1\nt 0.5 s 320 180\n";
    for (int i = 1; i < kFrames; ++i) tape << '\n';
  }
  const Played headless = zedline(kLevel + " --data-dir " + at("h") + " --replay " + at("hand.tape"), false);
  const Played window =
      zedline(kLevel + " --resolution 640x360 --data-dir " + at("w") + " --replay " + at("hand.tape"), true);

  EXPECT_EQ(headless.status, 1) << headless.out;  // the watched level was lost
  EXPECT_NE(headless.out.find("level 2 env 0: lost"), std::string::npos) << headless.out;
  ASSERT_EQ(headless.hashes.size(), static_cast<std::size_t>(kFrames / kHashEvery + 1)) << headless.out;
  EXPECT_NE(headless.hashes[headless.hashes.size() - 2].find("frame " + std::to_string(kFrames) + " "), std::string::npos);
  EXPECT_EQ(window.hashes, headless.hashes) << window.out;
}

// A run recorded in a window (real frame times, a window smaller than the headless screen)
// replays to the recorded hash headless and again in a window.
TEST_F(Replay, WindowRecordingMatchesHeadlessAndWindowReplays) {
  const Played recorded =
      zedline(kLevel + " --resolution 320x180 --frames 300 --data-dir " + at("r") + " --record " + at("w.tape"), true);
  ASSERT_EQ(recorded.status, 0) << recorded.out;
  ASSERT_EQ(recorded.hashes.size(), 300u / kHashEvery + 1) << recorded.out;

  const Played headless = zedline(kLevel + " --data-dir " + at("h") + " --replay " + at("w.tape"), false);
  EXPECT_EQ(headless.hashes, recorded.hashes) << headless.out;
  const Played window = zedline(kLevel + " --data-dir " + at("w") + " --replay " + at("w.tape"), true);
  EXPECT_EQ(window.hashes, recorded.hashes) << window.out;
}

// A tape carries its run: a bare --replay starts the recorded level with the recorded seed and
// checks the world against the tape's checkpoints. A tape bent after recording stops at the first
// checkpoint it fails, naming it, with status 3; a flag that contradicts the tape is refused.
TEST_F(Replay, ABareReplayReproducesItsRunAndStopsWhereABentTapeParts) {
  const Played recorded =
      zedline("--autoplay --env 0 --level 1 --seed 2 --frames 400 --data-dir " + at("r") + " --record " + at("run.tape"), false);
  ASSERT_FALSE(recorded.hashes.empty()) << recorded.out << recorded.err;

  const Played bare = zedline("--data-dir " + at("b") + " --replay " + at("run.tape"), false);
  EXPECT_NE(bare.status, 3) << bare.err;
  EXPECT_EQ(bare.hashes, recorded.hashes) << bare.out << bare.err;

  {
    std::ifstream in(dir_ / "run.tape");
    std::ofstream out(dir_ / "bent.tape");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) out << line << (n == 150 ? " k+Space" : n == 151 ? " k-Space" : "") << '\n';
  }
  const Played bent = zedline("--data-dir " + at("c") + " --replay " + at("bent.tape"), false);
  EXPECT_EQ(bent.status, 3) << bent.out << bent.err;
  EXPECT_NE(bent.err.find("parts from the tape at frame 180"), std::string::npos) << bent.err;
  const std::size_t named = bent.err.find("objects whose poses differ: ");
  ASSERT_NE(named, std::string::npos) << bent.err;
  EXPECT_NE(bent.err.find("\"Player\"", named), std::string::npos) << "the jumping player: " << bent.err;

  for (const char* flag : {"--seed 3", "--level 2", "--env 1", "--bonus"}) {
    const Played clash = zedline(std::string(flag) + " --data-dir " + at("d") + " --replay " + at("run.tape"), false);
    EXPECT_EQ(clash.status, 2) << flag;
    EXPECT_NE(clash.err.find("contradicts the tape"), std::string::npos) << flag << ": " << clash.err;
  }
}
