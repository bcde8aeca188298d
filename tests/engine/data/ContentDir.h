#pragma once
// A throw-away content folder for tests that need template or settings files. The content folder
// environment variable points at it while the object lives.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace probe {

class ContentDir {
 public:
  ContentDir() {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("zedline-data-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir_ / "templates");
    std::filesystem::create_directories(dir_ / "scenes");
    if (const char* old = std::getenv("ZEDLINE_CONTENT")) previous_ = old;
    ::setenv("ZEDLINE_CONTENT", dir_.c_str(), 1);
  }
  ~ContentDir() {
    if (previous_) ::setenv("ZEDLINE_CONTENT", previous_->c_str(), 1);
    else ::unsetenv("ZEDLINE_CONTENT");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ContentDir(const ContentDir&) = delete;
  ContentDir& operator=(const ContentDir&) = delete;

  /// Writes `text` to a file under the folder; returns its path.
  std::filesystem::path write(const std::string& relative, std::string_view text) const {
    const auto p = dir_ / relative;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::optional<std::string> previous_;
};

}  // namespace probe
