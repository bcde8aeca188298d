#pragma once
// What every way of running the game shares: the systems of one engine, saved data, and the
// menu selection taken from the command line.
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace eng {
class Engine;
class Window;
}  // namespace eng

namespace zedline {

/// The user's data folder ($XDG_DATA_HOME/zedline, or ~/.local/share/zedline).
std::filesystem::path defaultDataDir();
/// Opens the preference store in `dir` and installs it (a damaged file is set aside and reported).
bool openSavedData(const std::filesystem::path& dir, std::string& error);
/// Adds input, physics, navigation, animation, audio, rendering and UI, in frame order.
/// `window` may be null (headless: nothing is drawn and the sound device is silent).
void addSystems(eng::Engine& engine, eng::Window* window);
/// Writes --env / --level (and --bonus) into the menu's selection, as the main menu would, and
/// owns the first weapon, as the weapon shop does whenever it opens on the way to a level.
void startLevelSelection(const Options& options);

}  // namespace zedline
