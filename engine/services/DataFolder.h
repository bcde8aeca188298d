#pragma once
// The user's data folder: saved progress and the log file live here.
#include <filesystem>

namespace eng {

/// The override when set, else $XDG_DATA_HOME/zedline (absolute paths only), else
/// ~/.local/share/zedline, else ./zedline-data.
std::filesystem::path dataFolder();
/// Overrides dataFolder() (the app's --data-dir); an empty path removes the override.
void setDataFolder(std::filesystem::path folder);
/// Creates dataFolder() when missing. False, with an error logged, when it cannot.
bool ensureDataFolder();

}  // namespace eng
