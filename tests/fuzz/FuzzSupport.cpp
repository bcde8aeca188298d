/*
 * Gives fuzz targets a scratch file and folder under one temporary directory named after the
 * process id, so that processes running side by side do not overwrite each other's input.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

namespace {
std::filesystem::path base() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zedline-fuzz-" + std::to_string(::getpid()));
  return dir;
}
}  // namespace

std::filesystem::path scratchFile(const std::uint8_t* data, std::size_t size, std::string_view extension) {
  std::filesystem::create_directories(base());
  const std::filesystem::path file = base() / ("input" + std::string(extension));
  // The stream closes on return, which flushes the bytes before the caller opens the path.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

std::filesystem::path scratchFolder() {
  const std::filesystem::path dir = base() / "folder";
  std::error_code ec;
  // With an error code, a failed removal does not throw.
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

void quiet() {
  static const bool done = [] {
    eng::log::setQuiet(true);
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
