#pragma once
// The engine log: terminal and file through spdlog, plus capturing sinks for tests.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

/// One captured line.
struct Line {
  Level level;
  std::string text;
};

void write(Level level, std::string_view text);
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warn(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

template <class... A>
void infof(fmt::format_string<A...> f, A&&... a) { write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void warnf(fmt::format_string<A...> f, A&&... a) { write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void errorf(fmt::format_string<A...> f, A&&... a) { write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

/// Logs `text` as a warning only the first time this exact text is seen in the process.
void warnOnce(std::string_view text);
/// Forgets which warnings were already given (tests).
void resetOnce();

/// Also writes the log to a file (appending). Returns false when the file cannot be opened.
bool openFile(const std::string& path);
/// Silences the terminal output (captures still see everything).
void setQuiet(bool quiet);

/// Collects every line written while it lives (nests; each capture sees all lines).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<Line>& lines() const { return lines_; }
  /// True when some line contains `part`.
  bool contains(std::string_view part) const;
  /// Number of lines that contain `part`.
  int count(std::string_view part) const;
  void clear() { lines_.clear(); }

 private:
  friend void write(Level, std::string_view);
  std::vector<Line> lines_;
};

}  // namespace eng::log
