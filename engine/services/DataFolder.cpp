/*
 * Works out the folder afresh on each call, from a process-wide override first and the environment
 * after it. Only ensureDataFolder touches the disk.
 */
#include "engine/services/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr const char* kFolderName = "zedline";

std::filesystem::path& overrideFolder() {
  static std::filesystem::path p;
  return p;
}
}  // namespace

std::filesystem::path dataFolder() {
  if (!overrideFolder().empty()) return overrideFolder();
  // The XDG rules ignore relative values.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    // With /srv/data the result is /srv/data/zedline; a relative value such as data falls through
    // to HOME.
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / kFolderName;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / kFolderName;
  }
  return std::filesystem::path("zedline-data");
}

void setDataFolder(std::filesystem::path folder) { overrideFolder() = std::move(folder); }

bool ensureDataFolder() {
  const std::filesystem::path folder = dataFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // create_directories also returns false for a folder that already exists, so the error code and
  // is_directory decide instead.
  if (ec || !std::filesystem::is_directory(folder)) {
    log::errorf("Data folder {} cannot be created: {}", folder.string(), ec ? ec.message() : "not a folder");
    return false;
  }
  return true;
}

}  // namespace eng
