#pragma once
// The options of a headless run in which the autoplay bot plays one level of the first environment
// with seed 1, saving into `dataDir`; no window and no sound device.
#include <cstdlib>
#include <string>

#include "app/Options.h"

namespace zedline::testsupport {

inline Options botRun(int level, const std::string& dataDir) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  Options o;
  o.headless = true;
  o.autoplay = true;
  o.env = 0;
  o.level = level;
  o.seed = 1;
  o.dataDir = dataDir;
  return o;
}

}  // namespace zedline::testsupport
