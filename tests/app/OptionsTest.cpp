// The command line: every malformed value stops the program with one message naming the option
// and exit status 2, and the values that are fine arrive whole.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

struct Parsed {
  // -1 when the options were accepted and the program may go on, 2 when a value was refused.
  int status;
  std::string err;
  zedline::Options options;
};

// Runs the real parser on `args` as a command line. The arguments are taken by value because
// `argv` points into their characters, which must stay alive and writable during the call.
Parsed parse(std::vector<std::string> args) {
  // The program name goes in before any pointer is taken: inserting afterwards would move the
  // strings and leave `argv` dangling.
  args.insert(args.begin(), "zedline");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Parsed p;
  testing::internal::CaptureStderr();
  p.status = zedline::parseOptions(static_cast<int>(argv.size()), argv.data(), p.options);
  p.err = testing::internal::GetCapturedStderr();
  return p;
}

struct Refused {
  std::vector<std::string> args;
  const char* message;  // a part of what is printed
};

TEST(Options, MalformedValuesAreRefusedWithOneMessageAndStatusTwo) {
  // Numbers must be whole and in range: "7 " fails on its trailing space, and the 26-digit seed is
  // beyond 64 bits. The last `--record` cases refuse a path or a pair of flags rather than a
  // number.
  const Refused cases[] = {
      {{"--resolution", "100x100junk"}, "--resolution"},
      {{"--resolution", "x720"}, "--resolution"},
      {{"--resolution", "1280x-720"}, "--resolution"},
      {{"--resolution", "99999999999x720"}, "--resolution"},
      {{"--resolution", "32x32"}, "--resolution"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12345678901234567890123456"}, "--seed"},
      {{"--seed", "7 "}, "--seed"},
      {{"--seed", "0x10"}, "--seed"},
      {{"--env", "2147483647"}, "--env"},
      {{"--env", "-1"}, "--env"},
      {{"--level", "99999999999"}, "--level"},
      {{"--frames", "-3"}, "--frames"},
      {{"--levels", "0"}, "--levels"},
      {{"--record", "/no/such/folder/run.tape"}, "does not exist"},
      {{"--record", "/tmp"}, "is a folder"},
      {{"--record", "a.tape", "--replay", "b.tape"}, "cannot be used together"},
      {{"--bot-aim", "legs"}, "--bot-aim"},
  };
  for (const Refused& c : cases) {
    const Parsed p = parse(c.args);
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    EXPECT_EQ(p.status, 2);
    EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
  }
}

TEST(Options, GoodValuesArriveWhole) {
  // The seed is 2^64 - 1, the largest 64-bit value, which a signed or floating-point conversion
  // would spoil. Zero frames is accepted, while -3 is refused above.
  const Parsed p = parse({"--seed", "18446744073709551615", "--resolution", "640x360", "--env", "1", "--level", "40",
                          "--frames", "0", "--record", "/tmp/zedline-options-test.tape"});
  ASSERT_EQ(p.status, -1) << p.err;
  EXPECT_EQ(p.options.seed, 18446744073709551615ULL);
  EXPECT_EQ(p.options.width, 640);
  EXPECT_EQ(p.options.height, 360);
  EXPECT_EQ(p.options.env, 1);
  EXPECT_EQ(p.options.level, 40);
  EXPECT_EQ(p.options.frames, 0);
  // With no arguments, `argv` holds just the program name, so these values are the defaults.
  EXPECT_EQ(parse({}).options.seed, 1u) << "the default seed";
  EXPECT_FALSE(parse({}).options.botAimsAtChest) << "the bot aims at heads unless told";
  EXPECT_TRUE(parse({"--bot-aim", "body"}).options.botAimsAtChest);
  EXPECT_FALSE(parse({"--bot-aim", "head"}).options.botAimsAtChest);
}

}  // namespace
