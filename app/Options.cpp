#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace zedline {

int parseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Zedline: a first-person zombie shooter.\n"
               "Without options it opens a window where a display exists, else it plays headless."};
  app.add_flag("--headless", o.headless, "no window and no sound device; runs on a virtual clock as fast as possible");
  app.add_flag("--autoplay", o.autoplay, "the built-in bot plays (exit 0 on a win, 1 on a loss, 2 unfinished); a headless level without it still prints its result");
  app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.seed, "seed of the random source");
  app.add_option("--scene", o.scene, "start in this scene (content/scenes/NAME.json)");
  app.add_option("--env", o.env, "environment number (from 0) of the level to play")->check(CLI::NonNegativeNumber);
  app.add_option("--level", o.level, "level index (from 0) to play")->check(CLI::NonNegativeNumber);
  app.add_flag("--bonus", o.bonus, "play the level as a timed bonus level (levels 10, 20 and 30)");
  app.add_option("--levels", o.levels,
                 "with --autoplay: play N levels in a row, going on from each win with the level-complete "
                 "panel's next button")
      ->check(CLI::PositiveNumber);
  app.add_option("--data-dir", o.dataDir, "folder of saved progress and logs");
  app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame to FILE");
  app.add_option("--record", o.record, "store the inputs of the run in FILE");
  app.add_option("--replay", o.replay, "replay the inputs stored in FILE");
  auto* windowed = app.add_flag("--windowed", o.windowed, "open a window (the default where a display exists)");
  auto* full = app.add_flag("--fullscreen", o.fullscreen, "open full screen");
  windowed->excludes(full);
  app.add_flag("--touch", o.touch, "the mouse acts as a finger (Left Alt holds it down for a second one), for the on-screen controls");
  std::string resolution;
  app.add_option("--resolution", resolution, "window size as WxH, e.g. 1280x720");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!resolution.empty()) {
    int w = 0, h = 0;
    if (std::sscanf(resolution.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
      std::fprintf(stderr, "--resolution: expected WxH such as 1280x720, got \"%s\"\n", resolution.c_str());
      return 2;
    }
    o.width = w;
    o.height = h;
  }
  if (!o.record.empty() && !o.replay.empty()) {
    std::fprintf(stderr, "--record and --replay cannot be used together\n");
    return 2;
  }
  return -1;
}

}  // namespace zedline
