// The run a tape carries: its header reads back as written, a malformed header line is named,
// and the recorded start fills the options unless a flag given beside the replay says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/RunRecord.h"

namespace {

// A record with values that are easy to lose in text: the largest 64-bit seed and a scene name
// with quotes and spaces. `env` is left unset, so its absence has to survive too.
zedline::RunRecord sample() {
  zedline::RunRecord r;
  r.present = true;
  r.seed = 18446744073709551615ULL;
  r.scene = "Player \"Test\" Yard";
  r.level = 12;
  r.bonus = true;
  r.levels = 3;
  r.width = 640;
  r.height = 360;
  r.version = "0.1.0";
  r.content = "0123456789abcdef";
  // Frame 60, the world value, then root names with their numbers; "Sun Light" has a space and so
  // depends on quoting.
  r.checkpoints.push_back({60, 0xfeedfacecafebeefULL, {{"Player", 1}, {"Sun Light", 2}}});
  r.end = zedline::RunCheckpoint{75, 3, {}};
  return r;
}

TEST(RunRecord, TheHeaderReadsBackAsWritten) {
  const zedline::RunRecord r = sample();
  zedline::RunRecord back;
  std::string error;
  ASSERT_TRUE(zedline::RunRecord::fromHeader(r.toHeader(), back, error)) << error;
  EXPECT_TRUE(back.present);
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.scene, r.scene);
  // An absent `env` must read back as absent, not as environment 0.
  EXPECT_FALSE(back.env);
  EXPECT_EQ(back.level, 12);
  EXPECT_TRUE(back.bonus);
  EXPECT_EQ(back.levels, 3);
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.version, "0.1.0");
  EXPECT_EQ(back.content, r.content);
  ASSERT_EQ(back.checkpoints.size(), 1u);
  EXPECT_EQ(back.checkpoints[0].world, r.checkpoints[0].world);
  EXPECT_EQ(back.checkpoints[0].roots, r.checkpoints[0].roots);
  ASSERT_TRUE(back.end);
  EXPECT_EQ(back.end->frame, 75);
}

TEST(RunRecord, MalformedHeaderLinesAreNamed) {
  // Each line breaks one rule: a negative seed, a bonus other than 0 or 1, an unclosed quote, a
  // world value that is not hex, a root without its number, and an unknown first word.
  const char* bad[] = {"run seed -1 scene \"\" env - level - bonus 0 levels 1 screen 1 1",
                       "run seed 1 scene \"\" env - level - bonus 2 levels 1 screen 1 1",
                       "run seed 1 scene \"unclosed env - level - bonus 0 levels 1 screen 1 1",
                       "check 60 nothex",
                       "check 60 0123456789abcdef \"Player\"",
                       "wind 3"};
  for (const char* line : bad) {
    zedline::RunRecord r;
    std::string error;
    EXPECT_FALSE(zedline::RunRecord::fromHeader({"program \"0.1.0\" content 0", line}, r, error)) << line;
    // The bad line is second in the list but is reported as 3, so the count includes one line
    // ahead of the list.
    EXPECT_NE(error.find("header line 3"), std::string::npos) << error;
  }
}

TEST(RunRecord, TheTapeFillsTheOptionsAndRefusesFlagsThatContradictIt) {
  const zedline::RunRecord r = sample();
  zedline::Options o;
  // `given` holds the flags that were typed. `--replay` alone contradicts nothing, so the recorded
  // values all go in.
  o.given = {"--replay"};
  std::string error;
  ASSERT_TRUE(r.applyTo(o, error)) << error;
  EXPECT_EQ(o.seed, r.seed);
  EXPECT_EQ(o.scene, r.scene);
  EXPECT_EQ(o.level, 12);
  EXPECT_TRUE(o.bonus);

  // `o` already holds the tape's values, so naming these flags as given is agreement and not a
  // clash.
  zedline::Options agreeing = o;
  agreeing.given = {"--seed", "--level", "--bonus"};
  EXPECT_TRUE(r.applyTo(agreeing, error)) << error;

  struct Clash {
    const char* flag;
    void (*set)(zedline::Options&);
  };
  // Each setter moves one option off the tape's value, such as level 11 against 12. Environment 0
  // clashes because the tape has a scene and no environment.
  const Clash clashes[] = {{"--seed", [](zedline::Options& x) { x.seed = 2; }},
                           {"--env", [](zedline::Options& x) { x.env = 0; }},
                           {"--level", [](zedline::Options& x) { x.level = 11; }},
                           {"--levels", [](zedline::Options& x) { x.levels = 1; }},
                           {"--scene", [](zedline::Options& x) { x.scene = "Demo"; }}};
  for (const Clash& c : clashes) {
    zedline::Options given = o;
    given.given = {c.flag};
    c.set(given);
    // Cleared so that the message of the previous clash cannot satisfy the checks below.
    error.clear();
    EXPECT_FALSE(r.applyTo(given, error)) << c.flag;
    // The added space tells `--level` from `--levels`, which would otherwise match as well.
    EXPECT_NE(error.find(std::string(c.flag) + " "), std::string::npos) << error;
    EXPECT_NE(error.find("contradicts the tape"), std::string::npos) << error;
  }
}

}  // namespace
