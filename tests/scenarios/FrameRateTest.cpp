// The same idle run at 10, 20, 30, 60 and 144 frames a second: the horde of level 2 comes for a
// player who never moves, and the damage it deals per minute is the same at every frame rate
// within the noise of the random source. Each run is a tape of empty frames at its frame time,
// replayed headless by the zedline executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kSeconds = 240;       // longer than any of these runs lasts (about 185-190 s)
constexpr double kPlayerHealth = 100;  // the player's hit points in level 2
constexpr double kTolerance = 0.15;    // the spread of the attacks' random damage and timing

// Seconds until the idle player died, or a negative number when the run did not end in a loss.
double secondsToDeath(const fs::path& dir, double fps) {
  const fs::path tape = dir / ("idle" + std::to_string(static_cast<int>(fps)) + ".tape");
  {
    std::ofstream t(tape);
    t << "zedline-input 1\nt " << 1.0 / fps << " s 640 360\n";
    for (int i = 1; i < static_cast<int>(kSeconds * fps); ++i) t << '\n';
  }
  const fs::path out = dir / "out.txt";
  const std::string cmd = std::string("ALSOFT_DRIVERS=null '") + ZEDLINE_EXE + "' --headless --env 0 --level 2 --seed 1 --data-dir '" +
                          (dir / "data").string() + "' --replay '" + tape.string() + "' > '" + out.string() + "' 2>/dev/null";
  std::system(cmd.c_str());
  std::ifstream f(out);
  const std::string text{std::istreambuf_iterator<char>(f), {}};
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(R"(level 2 env 0: lost, .* ([0-9.]+) s simulated)"))) return -1;
  return std::stod(m[1].str());
}

TEST(FrameRate, AnIdlePlayerTakesTheSameDamagePerMinuteAtAnyFrameRate) {
  char tmpl[] = "/tmp/zedline-framerate-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  const double rates[] = {10, 20, 30, 60, 144};
  double perMinute[std::size(rates)];
  for (std::size_t i = 0; i < std::size(rates); ++i) {
    const double died = secondsToDeath(dir, rates[i]);
    ASSERT_GT(died, 0) << "the horde did not kill the idle player at " << rates[i] << " fps";
    perMinute[i] = kPlayerHealth / died * 60;
  }
  const double reference = perMinute[3];  // 60 fps
  for (std::size_t i = 0; i < std::size(rates); ++i)
    EXPECT_NEAR(perMinute[i], reference, reference * kTolerance) << rates[i] << " fps";
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
