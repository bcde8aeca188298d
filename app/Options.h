#pragma once
// Command-line options of the zedline executable.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zedline {

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool windowed = false;
  bool fullscreen = false;
  bool touch = false;          // the mouse acts as a finger, to play the on-screen controls
  bool version = false;        // print the version and the content digest, then stop
  long frames = -1;            // -1: run until quit (or until the level ends with --autoplay)
  unsigned long long seed = 1;
  std::string scene;           // start scene name; empty: the first scene of the build list
  std::optional<int> env;      // --env E
  std::optional<int> level;    // --level L
  bool bonus = false;          // play --level as a timed bonus level, as the menu's bonus buttons do
  int levels = 1;              // with --autoplay: levels played in a row
  bool botAimsAtChest = false; // with --autoplay: --bot-aim body (the chest only) instead of head
  std::string dataDir;
  std::string screenshot;
  std::vector<std::string> open;   // objects to switch on after the first frame (to look at a screen)
  std::vector<std::string> press;  // buttons to press after that, in order
  std::vector<std::string> hold;   // named input buttons held down from the first frame on (to look at an aim)
  std::string record;
  std::string replay;
  int width = 1280, height = 720;
  std::set<std::string> given;  // the options named on the command line, such as "--seed"
};

/// Sides of the window (and of a replay's screen) accepted, in pixels.
inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 16384;
/// Highest --env accepted at all (whether it names a gameplay scene is checked at start).
inline constexpr int kMaxEnvironment = 1000;

/// Parses argv; returns the exit code to stop with (0 after --help, 2 on bad input) or -1 to go on.
int parseOptions(int argc, char** argv, Options& out);

}  // namespace zedline
