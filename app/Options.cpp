/*
 * Turns the command line into an Options value and settles what can be refused before the game
 * starts. CLI11 checks the simple ranges and choices; the seed and the resolution arrive as text
 * and go through the strict number reader here. Rules that span several options come last, because
 * they need the parsed values. A result of -1 lets main() go on, and any other result is the exit
 * status.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace zedline {

namespace {

// The whole of `text` as a number of T, or false (a sign, a gap, junk after it, too many digits).
template <class T>
bool wholeNumber(std::string_view text, T& out) {
  // from_chars would accept a minus sign for a signed type, so signs are refused first.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  // Both tests are needed: ec catches a value too large for T, and the end pointer catches
  // trailing junk. For "12px" the call fails although out already holds 12, so callers must not
  // use out after false.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. Each side is then held to the accepted range, both limits included.
bool parseResolution(std::string_view text, int& w, int& h) {
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && wholeNumber(text.substr(0, x), w) && wholeNumber(text.substr(x + 1), h) &&
         w >= kMinScreenSide && h >= kMinScreenSide && w <= kMaxScreenSide && h <= kMaxScreenSide;
}

// A recording is written when the run ends: its folder must be there to take it, or the whole run
// would be played for nothing.
std::string recordFolderProblem(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  // A bare file name has an empty parent path, which stands for the current folder.
  const std::filesystem::path shown = folder.empty() ? "." : folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(shown, ec)) return "the folder " + shown.string() + " does not exist";
  if (::access(shown.c_str(), W_OK) != 0) return "the folder " + shown.string() + " cannot be written";
  // An existing folder of that name could not be opened as the recording file, even if its parent
  // is writable.
  if (std::filesystem::is_directory(file, ec)) return file + " is a folder";
  return {};
}

// Returns the exit status for bad input, so that a caller can print and stop in one return
// statement.
int refuse(const std::string& message) {
  std::fprintf(stderr, "zedline: %s\n", message.c_str());
  return 2;
}

/// The first scene of the save-slot menu family.
constexpr const char* kSaveSlotMenuScene = "Main Menu";

}  // namespace

int parseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Zedline: a first-person zombie shooter.\n"
               "Without options it opens a window where a display exists, else it plays headless."};
  app.add_flag("--version", o.version, "print the program's version and the digest of the content it runs on, then stop");
  app.add_flag("--headless", o.headless, "no window and no sound device; runs on a virtual clock as fast as possible");
  app.add_flag("--autoplay", o.autoplay, "the built-in bot plays (exit 0 on a win, 1 on a loss, 2 unfinished); a headless level without it still prints its result");
  // The range starts at 0, so the default of -1, no limit, cannot be typed in.
  app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::Range(0L, LONG_MAX));
  std::string seed;
  app.add_option("--seed", seed, "seed of the random source (0 to 18446744073709551615)");
  app.add_option("--scene", o.scene, "start in this scene (content/scenes/NAME.json)");
  app.add_option("--env", o.env, "environment number (from 0) of the level to play")->check(CLI::Range(0, kMaxEnvironment));
  app.add_option("--level", o.level, "level index (from 0) to play")->check(CLI::Range(0, INT_MAX));
  app.add_flag("--bonus", o.bonus, "play the level as a timed bonus level (levels 10, 20 and 30)");
  app.add_option("--levels", o.levels,
                 "with --autoplay: play N levels in a row, going on from each win with the level-complete "
                 "panel's next button")
      ->check(CLI::Range(1, INT_MAX));
  std::string botAim = "head";
  app.add_option("--bot-aim", botAim, "with --autoplay: where the bot aims, head (when a ray reaches it) or body (the chest only)")
      ->check(CLI::IsMember({"head", "body"}));
  app.add_option("--data-dir", o.dataDir, "folder of saved progress and logs");
  app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame to FILE");
  app.add_option("--open", o.open, "after the first frame, switch on this object (a path such as \"Menu Canvas/Player Settings\"); may repeat");
  app.add_option("--press", o.press, "after --open, press this button or flip this toggle (a path); may repeat");
  app.add_option("--hold", o.hold, "after the first frame, hold this named input button down (such as Ironsight); may repeat");
  app.add_option("--record", o.record, "store the inputs of the run in FILE");
  app.add_option("--replay", o.replay, "replay the inputs stored in FILE");
  auto* windowed = app.add_flag("--windowed", o.windowed, "open a window (the default where a display exists)");
  auto* full = app.add_flag("--fullscreen", o.fullscreen, "open full screen");
  // Giving both flags makes parse() throw, which ends below with status 2.
  windowed->excludes(full);
  app.add_flag("--touch", o.touch, "the mouse acts as a finger (Left Alt holds it down for a second one), for the on-screen controls");
  std::string resolution;
  app.add_option("--resolution", resolution, "window size as WxH, e.g. 1280x720");
  std::string menu;
  app.add_option("--menu", menu,
                 "which main menu the game starts in: \"game\" (levels and the weapon shop, the default) or "
                 "\"slots\" (save slots, scene selection, upgrades and graphics options: the scene \"Main Menu\")")
      ->check(CLI::IsMember({"game", "slots"}));
  app.footer("Exit status: 0 done (or won), 1 lost, 2 bad input or unfinished, 3 a replay that parts from its "
             "tape, 4 progress that could not be saved.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError, with exit code 0. app.exit() prints the
    // fitting text, and the library's various error codes are all folded into 2, as the footer
    // promises.
    return app.exit(e) == 0 ? 0 : 2;
  }
  o.botAimsAtChest = botAim == "body";
  // Records which options were really typed, since a value equal to its default does not show it.
  // RunRecord::applyTo() needs this: "--seed 1" must clash with a tape of seed 7, while an absent
  // --seed takes over the 7.
  for (const CLI::Option* option : app.get_options())
    if (option->count() > 0) o.given.insert(option->get_name());
  // The text stays empty when the option is absent, and o.seed then keeps its default. One above
  // the largest value, 18446744073709551616, is refused and does not wrap to 0.
  if (!seed.empty() && !wholeNumber(seed, o.seed))
    return refuse("--seed: expected a whole number from 0 to 18446744073709551615, got \"" + seed + "\"");
  if (!resolution.empty() && !parseResolution(resolution, o.width, o.height))
    return refuse("--resolution: expected WxH with each side from " + std::to_string(kMinScreenSide) + " to " +
                  std::to_string(kMaxScreenSide) + ", such as 1280x720; got \"" + resolution + "\"");
  // The slots menu is simply a start scene, so the choice is stored in o.scene, and naming that
  // same scene with --scene is accepted. The value "game" changes nothing.
  if (menu == "slots") {
    if (!o.scene.empty() && o.scene != kSaveSlotMenuScene) {
      return refuse(std::string("--menu slots starts in \"") + kSaveSlotMenuScene + "\"; it cannot be used with --scene \"" +
                    o.scene + "\"");
    }
    o.scene = kSaveSlotMenuScene;
  }
  if (!o.record.empty() && !o.replay.empty()) return refuse("--record and --replay cannot be used together");
  // Runs after the test above, so a recording's path is looked at only once the run is known not
  // to be a replay.
  if (!o.record.empty()) {
    if (const std::string problem = recordFolderProblem(o.record); !problem.empty())
      return refuse("--record: cannot write " + o.record + ": " + problem);
  }
  return -1;
}

}  // namespace zedline
